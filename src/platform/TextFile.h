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
QString decode(QByteArrayView bytes);
// Characters with no Windows-1252 byte become '?'.
QByteArray encode(const QString &text);
// True when every character of text has a Windows-1252 byte.
bool canEncode(const QString &text);
// The letters of text that have no Windows-1252 byte, each once, in the order
// they first appear (a letter outside the 16-bit range stays whole). Callers
// name them to the user before anything is replaced by '?'.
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
