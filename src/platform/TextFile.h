#pragma once
// Text files that users exchange (language files, album records): single-byte
// Windows-1252, lines ended by CR LF. Reading also accepts a lone CR or a lone
// LF as a line end.

#include "FileWriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

namespace Cp1252 {
// Bytes read as they are: one character per byte, never composed nor changed.
QString decode(QByteArrayView bytes);
// Text as the code page sees it: its letters composed (Unicode NFC), so that a
// letter typed or pasted as a base and its accents ("e" then U+0301) takes
// the one byte Windows-1252 has for it. Text made only of letters the code
// page holds is left as it is. encode, canEncode and unencodable judge this
// form; a caller that names a file or shows a record after what the file
// holds takes this form too.
QString composed(const QString &text);
// The composed text's bytes; each letter with no Windows-1252 byte becomes
// one '?' (a letter outside the 16-bit range too, and an accent left apart
// because no composed letter holds it).
QByteArray encode(const QString &text);
// True when every letter of the composed text has a Windows-1252 byte.
bool canEncode(const QString &text);
// The letters of the composed text that have no Windows-1252 byte, each once,
// in the order they first appear (a letter outside the 16-bit range stays
// whole); every one of their places is one '?' in encode. Callers name them
// to the user before anything is replaced by '?'.
QStringList unencodable(const QString &text);
} // namespace Cp1252

namespace TextFile {
// Splits decoded text into lines at CR LF, CR or LF. A final line end does not
// make an empty last line.
QStringList splitLines(const QString &text);
// All lines of the file, or nothing when it cannot be opened or read.
std::optional<QStringList> readLines(const QString &path);
// Writes every line followed by CR LF through the writer of user files
// (FileWriter.h): the old file stays as it was on any failure. On failure
// returns false and, when error is given, the cause in French ("le disque est
// plein", "accès refusé").
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// The same, with the whole outcome (file, cause) for callers that report it.
WriteResult write(const QString &path, const QStringList &lines);
} // namespace TextFile

} // namespace platform
