/*
 * Converts between Windows-1252 bytes and Unicode text, and reads and writes whole files of lines
 * in that code page. Decoding looks each byte up in a 256-entry table built at compile time from
 * kHigh, and encoding searches kHigh back, so both directions share one table. Encoding works on
 * the NFC form from composed(), one letter at a time. readLines decodes the whole file and then
 * splits it into lines, while write encodes each line, adds CR LF and hands the bytes to
 * writeUserFile.
 */
#include "TextFile.h"

#include "RegularFile.h"

#include <QFile>

namespace platform {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes, which
// decode to the C1 control of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

int encodeChar(char16_t c)
{
    // These ranges keep their code point as their byte, so no lookup is needed.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        // An empty slot matches the code point of its own number, so a C1 control decoded from an
        // undefined byte encodes back to that same byte.
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i))
            return 0x80 + i;
    }
    // -1 means the character has no byte; encode turns it into '?', and canEncode and unencodable
    // report it.
    return -1;
}

// Every byte's character, looked up once per byte.
struct DecodeTable {
    char16_t of[256];
};
// Bytes outside 0x80..0x9F, and the empty slots, decode to the code point of the same number.
constexpr DecodeTable kDecode = [] {
    DecodeTable t{};
    for (int b = 0; b < 256; ++b)
        t.of[b] = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : char16_t(b);
    return t;
}();
} // namespace

QString Cp1252::decode(QByteArrayView bytes)
{
    // One UTF-16 unit per byte, so the size is the byte count; each slot is written below, which
    // makes the uninitialized allocation sound.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    // Read as unsigned so that bytes from 0x80 index 128..255 rather than going negative.
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        dst[i] = kDecode.of[src[i]];
    return out;
}

QString Cp1252::composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

namespace {
// A letter of text starting at i: a surrogate pair is one letter, a lone half
// of one a letter of its own.
qsizetype letterLength(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}
} // namespace

QByteArray Cp1252::encode(const QString &text)
{
    const QString letters = composed(text);
    QByteArray out;
    out.reserve(letters.size());
    for (qsizetype i = 0; i < letters.size(); i += letterLength(letters, i)) {
        // For a surrogate pair, encodeChar sees only the high half, which never matches, so the
        // pair gives one '?' and the index moves on by 2.
        const int b = encodeChar(letters.at(i).unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool Cp1252::canEncode(const QString &text)
{
    // This walks code units, not letters; a pair fails on its first half, so the answer still
    // matches encode.
    for (QChar ch : composed(text))
        if (encodeChar(ch.unicode()) < 0)
            return false;
    return true;
}

QStringList Cp1252::unencodable(const QString &text)
{
    const QString letters = composed(text);
    QStringList found;
    for (qsizetype i = 0; i < letters.size();) {
        const qsizetype n = letterLength(letters, i);
        if (encodeChar(letters.at(i).unicode()) < 0) {
            const QString letter = letters.mid(i, n);
            // The list is searched linearly, so each letter is kept once, at its first place.
            if (!found.contains(letter))
                found << letter;
        }
        i += n;
    }
    return found;
}

QStringList TextFile::splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // A CR directly followed by LF is one line end: "a\r\nb" gives "a","b", while "a\n\rb"
            // gives "a","","b".
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Text ending in a line end leaves start == n, so no empty last line is added.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::optional<QStringList> TextFile::readLines(const QString &path)
{
    // Only a regular file is read: a fifo at its name would wait for good.
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // A read error drops the whole file instead of returning what was read before it.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(Cp1252::decode(data));
}

bool TextFile::writeLines(const QString &path, const QStringList &lines, QString *error)
{
    const WriteResult written = write(path, lines);
    if (!written && error)
        *error = written.cause();
    return written.ok();
}

WriteResult TextFile::write(const QString &path, const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines) {
        data += Cp1252::encode(line);
        // The last line gets CR LF too; an empty list writes an empty file.
        data += "\r\n";
    }
    return writeUserFile(path, data);
}

} // namespace platform
