/*
 * Finds and reads one entry in a CDDB database kept on disk. TrouverFichierEntree first picks the
 * range file from the identifier's first byte. LireTitreEntree or LireEntreeLocale then read that
 * file through fileLines, which loads it whole with LireFichierTexte. Each call reads the file
 * again, and no state is kept between calls.
 */
#include "discinfo/mQueryFS.h"

#include "discinfo/ByteSource.h"
#include "discinfo/CddbEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace discinfo::mQueryFS {

namespace {

// Example: root "/db" or "/db/", category "rock" and file "00to0f" both give "/db/rock/00to0f".
QString joinPath(const QString &root, const QString &category, const QString &file = QString())
{
    QString path = root;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += category;
    if (!file.isEmpty())
        path += QLatin1Char('/') + file;
    return path;
}

// Only a text of exactly two characters is parsed, in base 16: "0a" gives 10, while "g1" or "abc"
// gives nothing.
std::optional<int> hexByte(const QString &text)
{
    if (text.size() != 2)
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The file's lines, trailing blanks (and a CR before the LF) removed.
QStringList fileLines(const QString &root, const QString &category, const QString &file)
{
    // A file or category name holding "/" could point outside the category folder, so it gives an
    // empty list.
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || category.contains(QLatin1Char('/')))
        return {};
    QStringList lines = LireFichierTexte(joinPath(root, category, file)).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        qsizetype end = line.size();
        // isSpace also matches CR, so CR LF files end up with the same lines as LF files.
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line.truncate(end);
    }
    return lines;
}

// The index of the identifier's line (from the second line on), or -1.
qsizetype identifierLine(const QStringList &lines, const QString &discId)
{
    if (discId.isEmpty())
        return -1;
    // The search starts at index 1, so the file's first line never counts, and a line only needs
    // to contain the identifier.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].contains(discId))
            return i;
    return -1;
}

} // namespace

QString TrouverFichierEntree(const QString &root, const QString &category, const QString &discId)
{
    // Example: identifier "a3f01b0c" gives the byte 163.
    const std::optional<int> b = hexByte(discId.left(2));
    if (!b || category.contains(QLatin1Char('/')))
        return {};
    // Files are taken in name order, so when ranges overlap the first matching name wins.
    const QStringList names = QDir(joinPath(root, category))
                                  .entryList({QStringLiteral("??to??")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // The "?" wildcards accept any character, so the length and the "to" in the middle are
        // checked again here, ignoring letter case.
        if (name.size() != 6 || name.mid(2, 2).compare(QLatin1String("to"), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<int> lo = hexByte(name.left(2));
        const std::optional<int> hi = hexByte(name.right(2));
        // Example: "a0tobf" gives lo 160 and hi 191, so byte 163 falls inside and that name is
        // returned.
        if (lo && hi && *lo <= *b && *b <= *hi)
            return name;
    }
    return {};
}

QString LireEntreeLocale(const QString &root, const QString &category, const QString &file, const QString &discId,
                         const QString &endKey)
{
    const QStringList lines = fileLines(root, category, file);
    const qsizetype start = identifierLine(lines, discId);
    if (start < 0)
        return {};
    QString entry;
    // Copying starts after the identifier line; if the end key never comes, the text collected so
    // far is dropped.
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        entry += lines[i] + QStringLiteral("\r\n");
        if (lines[i].contains(endKey))
            return entry + QLatin1Char('.');
    }
    return {};
}

QString LireTitreEntree(const QString &root, const QString &category, const QString &file, const QString &discId,
                        const QString &endKey)
{
    const QStringList lines = fileLines(root, category, file);
    const qsizetype start = identifierLine(lines, discId);
    if (start < 0)
        return {};
    QString match;
    // The scan starts on the identifier line itself, so a DTITLE there counts, but an end key
    // there does not stop the scan. Each DTITLE line adds its own category and identifier prefix.
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (i > start && lines[i].contains(endKey))
            return match;
        if (lines[i].startsWith(QLatin1String("DTITLE=")))
            match += category + QLatin1Char(' ') + discId + QLatin1Char(' ') + lines[i].mid(7);
    }
    return {}; // no end key: not an entry
}

QString LireFichierTexte(const QString &path)
{
    // Range files of a full database are a few megabytes; anything far
    // larger is not one.
    constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
    FileByteSource source(path);
    // An empty, unreadable or oversized file gives "" without its bytes being read.
    if (source.size() <= 0 || source.size() > kMaxFileBytes)
        return {};
    return DecodeCddbText(source.readBytes(0, source.size()));
}

} // namespace discinfo::mQueryFS
