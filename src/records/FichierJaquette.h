#pragma once
// Jacket files: a whole jacket (the album texts and the eight photos' bytes)
// in one ".audiocd" file the user names, kept by default in the folder
// jaquettes of the program folder.
//
// A jacket file is a SQLite database, a copy of the shipped template
// Data/Data.Z (schema in data/Data/Data.sql) holding one row of the table
// Jaquette. Its column names and their odd letter case are the format:
// Ligne1 title (":", "\", "/", "#" replaced by "_"), ligne2 year, ligne3
// total duration, ligne4 genre, ligne5 and ligne6 unused, ligne7 track
// durations and Ligne8 track titles (both joined with "@@"), ligne9 at most
// 50 characters, Ligne14 and Ligne15 the further texts; the photos 1 to 8 as
// whole files in Ligne10 to Ligne13 and Ligne16 to Ligne19 (NULL for an empty
// slot or an empty file). Readers take the row first in "order by Ligne1".
//
// Rules kept on writing: the row is added to a scratch copy of the template
// outside the user's folders, and the finished database reaches the chosen
// name through platform::writeUserFile, so an unreadable photo, a damaged
// template, a database error, a refused access or a full disc leaves an
// existing file as it was and no temporary file behind. The template is the
// copy in Data, made on first use; when the program folder cannot take that
// copy, the shipped one serves. The extension is appended only when the
// chosen name lacks it. Values are always bound parameters.
//
// Rules kept on reading (files come from other people): the file is opened
// read-only and defensively (platform::Database::openUntrusted), the table and
// its nineteen columns must exist, values are capped (kMaxOctetsPhoto a photo,
// kMaxOctetsTexte a text), and the row is read and checked whole before
// anything is written into Temp or handed back. Extracted pictures are named
// after the title by the record-name rule (NomFichierFiche), so a title such
// as "../x" stays inside Temp, and are written through platform::writeUserFile
// replacing, never following, a link lying there. A picture that cannot be
// written (a read-only program folder, a full disc) does not refuse the
// jacket: its texts and other pictures open, the picture stays empty and the
// user is told which ones are missing and why.

#include "platform/FileWriter.h"

#include <QString>
#include <QStringList>

namespace platform {
class CommonDialog;
}

constexpr qint64 kMaxOctetsPhoto = qint64(64) * 1024 * 1024;
constexpr qint64 kMaxOctetsTexte = qint64(1) * 1024 * 1024;

// Extension of jacket files.
inline constexpr char16_t kExtensionJaquette[] = u".audiocd";

// How an operation ended, in sentences for the message box. Cancelled
// dialogs and a declined overwrite are not failures: both texts stay empty
// and the caller says nothing. avertissement is for an operation that was
// done without all of its parts (a jacket opened without some photos).
struct IssueJaquette {
    QString erreur;
    QString avertissement;
    bool echec() const { return !erreur.isEmpty(); }
};

// Prepares Cdlg (title entry 104, the jacket filter, start folder jaquettes,
// proposed name the title with ":", "\", "/", "#" replaced, which also goes
// back into Ligne1), shows the save dialog and writes the jacket file: the
// chosen name plus ".audiocd" unless it already ends so. An existing file is
// replaced only after entry 107 is answered "Oui" (resultat false on any
// other answer). Pictures entries 0 to 7 are stored, entry 8 is not read.
// resultat becomes true once the file is written, and is false after any
// failure; Cdlg.FileName then holds its full path.
IssueJaquette SauverJaquette(platform::CommonDialog &Cdlg, QString &Ligne1, QString &ligne2, QString &ligne3,
                             QString &ligne4, QString &ligne5, QString &ligne6, QString &ligne7, QString &Ligne8,
                             QString &ligne9, QStringList &images, QString &Ligne14, QString &Ligne15,
                             bool &resultat);

// Reads the bytes a byte column will hold: the file at chemin (blank: none).
// An empty file gives an empty (NULL) column; a file that cannot be read or
// is larger than kMaxOctetsPhoto is a failure with its reason.
IssueJaquette EcrireFichierChamp(const QString &chemin, QByteArray &colonne);

// Prepares Cdlg (title entry 44, the jacket filter, start folder jaquettes,
// proposed name Ligne1), shows the open dialog and reads the chosen file.
// On success every text argument receives its column, pictures entries 0 to
// 7 receive the extracted pictures' paths (only for columns holding bytes),
// resultat becomes true and Cdlg.FileName holds the file's path. A picture
// that could not be extracted leaves its entry empty and is named, with the
// cause, in avertissement. A refused file changes no argument and nothing in
// Temp; erreur names it once, with the cause in French.
IssueJaquette ChargerJaquette(platform::CommonDialog &Cdlg, QString &Ligne1, QString &ligne2, QString &ligne3,
                              QString &ligne4, QString &ligne5, QString &ligne6, QString &ligne7, QString &Ligne8,
                              QString &ligne9, QStringList &images, QString &Ligne14, QString &Ligne15,
                              bool &resultat);

// Writes a byte column's value to Temp/<nom>.jpg (replacing a link lying
// there) and sets chemin to that path; an empty column leaves chemin as it
// was. nom must be a plain file name. A failure leaves chemin as it was and
// gives its cause.
platform::WriteResult ExtraireImageChamp(QString &chemin, const QByteArray &colonne, const QString &nom);

// The base name of the pictures extracted from a jacket file titled titre:
// the record-name rule, so that "<base>_k.jpg" is a plain name of at most
// 255 bytes.
QString BaseImagesJaquette(const QString &titre);
