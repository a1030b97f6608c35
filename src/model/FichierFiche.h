#pragma once
// The album record file: one ".audio" file per album in the folder movies of
// the program folder, named after the album title, holding the 21 fields of
// the record as 21 lines (Windows-1252, each line ended by CR LF). Its writer
// and its reader live here together, so both agree on the format.
//
// Reading: lines 1 to 6 and 14, 15 are taken as text into fields 0 to 5 and
// 13, 14; lines 10 to 13 and 16 to 20 into the photo fields 9 to 12 and 15
// to 19 only when they name a picture the program loads (".JPG", ".JPEG",
// ".BMP", ".GIF", in any case); every other line is ignored. When photo 1 is
// then empty, a picture named after the record in the folder covers takes
// its place (see NomCouverture).

#include "model/AlbumRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Longest file name of a record, ".audio" included, in bytes of the file
// system's encoding.
constexpr int kLongueurMaxNomFichier = 255;

// The record name made from a title: spaces around it removed, then every
// ":", "\", "/", "#", control character and character that file systems
// refuse in names (? * " < > |) replaced by "_", every ".." and a leading "."
// replaced by "_" too (so that the name never leaves movies nor hides the
// file), then shortened on a character boundary so that the name followed by
// ".audio" takes at most 255 bytes. Empty for a title of spaces only.
QString NomFichierFiche(const QString &titre);

// Full path of the record file of a record name: the program folder, movies,
// the name and ".audio".
QString CheminFichierFiche(const QString &nom);

// The 21 lines of a record: field n on line n + 1, every CR LF pair, lone CR
// and lone LF inside a field replaced by one space, so that no field can
// shift the lines that follow it.
QStringList LignesFichierFiche(const FicheTexte &fiche);

// A field as the record file holds it and reads it back: its line breaks made
// one space, its letters composed (platform::Cp1252::composed), and every
// letter that Windows-1252 has no byte for made one "?". A
// record saved with such letters takes its name from its title in this form,
// so that the file's name and its first line agree.
QString ChampEnregistre(const QString &champ);

// Writes the record file (replacing a file of that name entirely) through a
// temporary file, so that a failure never leaves half a record; the folder
// movies is created when it is missing. Returns false with the reason when
// the file could not be written.
// Photos that lie in Temp (extracted from a jacket file) are gone after the
// next start, since the quit clean-up empties Temp: each photo field naming a
// file there is replaced by a copy in Photos under a free name (the file's
// own, else "<name> (2).jpg", ...). Other paths stay as they are. False with
// the reason when a copy fails.
bool GarderPhotosTemp(FicheTexte &fiche, QString *raison = nullptr);

// Photos lying in Temp are kept first (GarderPhotosTemp) and the file names
// the copies.
bool EcrireFichierFiche(const QString &nom, const FicheTexte &fiche, QString *raison = nullptr);

// True when a photo line names a picture the loader keeps: its last four
// characters, upper-cased, are ".JPG", ".BMP" or ".GIF", or its last five
// ".JPEG". The file need not exist.
bool EstLigneImage(const QString &ligne);

// The name of the cover picture of a record (without ".JPG"): an article tag
// such as "(THE)" in the record name moves in front ("Nomades (THE)" gives
// "THE Nomades", "Amour (L')" gives "L'Amour"; the character before the tag
// and everything from the tag on are dropped), then "%2b" becomes "+" and
// "%25" becomes "%". A tag at the very start of the name is not moved.
QString NomCouverture(const QString &nom);

// The record held by the lines of a record file (lines past 20 ignored).
FicheTexte LireLignesFiche(const QStringList &lignes);

// Reads the record file of that name; nothing for a blank name, a name that
// is not a plain file name, or a file that cannot be read.
std::optional<FicheTexte> LireFichierFiche(const QString &nom);

// Reads the record of that name into FicheAlbum: the record is emptied to 21
// fields and filled from the file's lines. A blank name, a name that is not a
// plain file name, or a file that cannot be read leaves FicheAlbum as it was
// and answers false.
bool ChargerFiche(const QString &nom);

