#pragma once
// Pictures drawn when the program was built. The pictures of the main window
// and of the jacket pages (Pictures.h) are drawn in code; drawing them costs
// the start more than anything else it does before its window shows (the
// painter, gradients and text outlines are all set up for them). So the build
// runs the same drawing code once (bin/ambrelo_dessins) and keeps the pixels
// in the program, and the start takes them from there.
//
// A picture kept this way is the one the code draws, pixel for pixel (a test
// compares them); any other picture or size is drawn when asked, as before.
// Without kept pictures (the tests of the lower folders, a build without
// them) every picture is drawn.
//
// The shipped textures are kept the same way, decoded. The first page shows
// the jackets' texture, and decoding it would load the JPEG reader at start
// for a picture the build can read just as well. The start copies them into
// the user's folder, where the user may also put any other picture; so a
// texture is kept by its bytes, not by its name: a small file whose bytes
// are those of a shipped texture is shown from the kept pixels, which are
// what the program's own reader (platform/PictureReader.h) makes of those
// bytes; any other file is read from disk.
//
// The kept pictures travel as one block of bytes, numbers little-endian:
//   "AMBDES2\n", the number of pictures (4 bytes), then the index, per
//   picture: key length (2 bytes), key (Latin-1), width, height (2 bytes
//   each), QImage format (1 byte), bytes per line, start of its rows in the
//   block, length of its rows (4 bytes each); then the rows of each picture
//   as they are, at a multiple of 16 bytes from the block's start, in the
//   index's order, up to the block's end.
// A picture is shown straight from its rows in the block, so that taking it
// costs no copy; the start reads only the index. A block that does not read
// so is ignored whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The key of a picture at a size ("logo@32x32") and of a frame of an
// animation ("ImLogo#0").
QString cleDessin(const char *nom, const QSize &size);
QString cleImageAnimation(const char *nom, int index);

// The key of the whole picture a file of those bytes holds:
// "contenu:<length>:<SHA-256 of the bytes, in hex>". The length comes first
// so that a file of another length is told apart without reading it.
QString cleContenuImage(QByteArrayView bytes);

// Files longer than this are never looked up by their bytes.
inline constexpr qint64 kTailleMaxContenuGarde = 1024 * 1024;

// Packs pictures into a block (the build's side).
QByteArray emballerDessins(const QList<std::pair<QString, QImage>> &dessins);

// The pictures of a block, by key; an empty list for a block that does not read.
QList<std::pair<QString, QImage>> deballerDessins(QByteArrayView block);

// Installs the block the program keeps. Its pictures stand on its bytes: the
// block must live for the whole run. An empty view removes it.
void installerDessinsPrets(QByteArrayView block);

// The kept picture of that key, if the program keeps one.
std::optional<QImage> dessinPret(const QString &cle);

// The whole picture of the file at path, as the program's reader would
// decode it (its orientation applied), when the program keeps the picture
// of those very bytes; nothing otherwise (a file of other bytes, longer than
// kTailleMaxContenuGarde, missing or unreadable). Only a file whose length
// is that of a kept picture is read, and none while no block is installed.
std::optional<QImage> imagePreteDuFichier(const QString &path);

// The whole picture of the file at path as the windows show it: the kept one
// for those bytes (imagePreteDuFichier), any other decoded once through the
// display cache (widgets/DisplayPictureCache.h); null when it is no picture.
QImage imageEntiere(const QString &path);
