#pragma once
// Loading an album record file into the current album record FicheAlbum and
// showing it on every jacket page.
//
// A record file (movies/<name>.audio in the program folder) holds one field
// per line. Lines 1 to 6 and 14, 15 are taken as text into fields 0 to 5 and
// 13, 14; lines 10 to 13 and 16 to 20 into the photo fields 9 to 12 and 15
// to 19 only when they name a picture the program loads (".JPG", ".JPEG",
// ".BMP", ".GIF", in any case); every other line is ignored. When photo 1 is
// then empty, a picture named after the record in the folder covers takes
// its place (see NomCouverture).

#include <QString>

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

// Reads the record of that name into FicheAlbum: the record is emptied to 21
// fields and filled from the file's lines. A blank name, a name that is not a
// plain file name, or a file that cannot be read leaves FicheAlbum as it was
// and answers false.
bool ChargerFiche(const QString &nom);

// Loads the record (ChargerFiche), then makes the DVD, slim, CD and disc
// label pages reload (ChargerInfos), shows the booklet's first page
// (DebutLivret and DebutLivretAffiche set to 0, then its ChargerInfos), and
// enables the function-bar buttons 3 (save) and 4 (print). When the record
// could not be read nothing is refreshed or enabled, and the answer is false.
bool OuvrirFiche(const QString &nom);
