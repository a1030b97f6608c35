#pragma once
// The picture-open dialog with its preview panel, through which the photos of
// the jackets are chosen, and the path splitter it uses.

#include <QString>

// The six picture types of the program: bmp, emf, gif, ico, jpg, wmf (emf and
// wmf stay listed although they cannot be previewed or loaded here).
constexpr int kTypesImages = 2282;

// Lets the user pick one picture. On entry CheminPhoto holds the slot's current
// photo (or is empty); on return the full path of the chosen picture, or empty
// when nothing was chosen. The dialog starts on the current photo's file name,
// or in the folder used last (setting Header / InitDir, the program folder
// before that) with the filter pair used last (Header / FilterIndex); both are
// written back after every run, a cancel included. Modal.
void OuvrirImageDlg(QString &CheminPhoto);

// Splits a path at the folder separator "/": gives the folder with a trailing
// separator and puts the last element into DernierElement. A path from the
// root keeps its leading "/" ("/home/u/a.jpg" gives "/home/u/" and "a.jpg");
// runs of separators count as one; a bare file name gives "/" as folder.
QString DossierDuChemin(const QString &Chemin, QString &DernierElement);
