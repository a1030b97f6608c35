#pragma once
// The jacket-file buttons of the main window's function bar: OUVRIR (element
// 2) opens a jacket file into the current album record and every page,
// SAUVEGARDER (element 3) saves the record as a jacket file, and the jacket
// file opened or written last becomes the attachment that ENVOYER (element
// 5) mails.
//
// Availability (applied by the main window from the answers below): an open
// enables printing (4) and e-mail (5), never saving; a save enables e-mail.
// E-mail is enabled only once the e-mail dialog has installed its action
// (InstallerActionEnvoi): a button that cannot do anything stays grey. A
// cancelled dialog, a declined overwrite or a refused file change nothing,
// neither the record nor the attachment; a failure is told to the user with
// its cause.

#include <QString>

#include <functional>

namespace platform {
class CommonDialog;
}

// Element 2: creates Temp and opens a jacket file through Cdlg. On success the
// record is made anew from the file (fields 6 to 8, 19 and 20 empty), every
// page reloads from it, the photos-changed flags are cleared and the file
// becomes the attachment. True when a file was opened.
bool OuvrirJaquette(platform::CommonDialog &Cdlg);

// Element 3: creates jaquettes and saves the current record through Cdlg;
// the written file becomes the attachment. True when a file was written.
bool SauvegarderJaquette(platform::CommonDialog &Cdlg);

// The attachment for the e-mail dialog's label: the full path of the jacket
// file, and its caption (the file name without folder, every ".audiocd"
// removed). Both empty until a jacket file was opened or written.
struct PieceJointeJaquette {
    QString chemin;
    QString legende;
};
PieceJointeJaquette PieceJointe();
// Forgets the attachment (a new session of the main window).
void OublierPieceJointe();

// What ENVOYER does (element 5): the e-mail dialog installs itself here and
// reads PieceJointe() for its attachment label. An empty action uninstalls it.
void InstallerActionEnvoi(std::function<void()> action);
bool ActionEnvoiInstallee();
// Element 5's click: runs the installed action, if any.
void Envoyer();
