#include "discinfo/clsMP3.h"

#include <QDir>
#include <QRegularExpression>

#include "discinfo/ByteSource.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace discinfo {

bool clsMP3::SearchDir(const QString &RootDir, const QString &filetype)
{
    Files.clear();
    Subdirs.clear();
    const QDir dir(RootDir);
    if (!dir.exists())
        return true;
    const bool tout = filetype == QLatin1String("*.*") || filetype == QLatin1String("*");
    const QRegularExpression motif(QRegularExpression::wildcardToRegularExpression(filetype, QRegularExpression::UnanchoredWildcardConversion),
                                   QRegularExpression::CaseInsensitiveOption);
    const QString exact = QStringLiteral("\\A(?:") + motif.pattern() + QStringLiteral(")\\z");
    const QRegularExpression ancre(exact, QRegularExpression::CaseInsensitiveOption);
    QStringList noms = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &nom : std::as_const(noms))
        if (tout || ancre.match(nom).hasMatch())
            Files += RootDir + nom + QLatin1Char('|');
    noms = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                         QDir::Name | QDir::IgnoreCase);
    for (const QString &nom : std::as_const(noms))
        Subdirs += nom + QLatin1Char('|');
    return true;
}


// Where the tags lie, found from the first 10 and the last 128 bytes.
struct TagLayout {
    bool id3v2 = false;       // the header's marker bytes are there
    int version = 0;          // major version of the ID3v2 tag
    quint8 flags = 0;         // ID3v2 header flags
    qint64 tagSize = 0;       // ID3v2 size without the header
    qint64 audioStart = 0;    // first byte after the ID3v2 tag (0 without one)
    bool id3v1 = false;       // the last 128 bytes start with "TAG"
    char id3v1Block[128] = {};
};

namespace {

// ID3v1 genre names, 0 to 125, written as the program has always shown them.
constexpr const char *kGenreNames[126] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
    "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap",
    "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks",
    "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance",
    "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
    "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Indistrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gansta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle",
    "Native American", "Cabaret", "New Wave", "Psychaledic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
    "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebop", "Latin", "Revival",
    "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychadelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle",
    "Duet", "Punk Rock", "Drum Solo", "A Capella", "Euro-House", "Dance Hall",
};

// Version and layer codes share one table.
constexpr const char *kCodeTexts[4] = {"0", "3", "2", "1"};
constexpr const char *kModeNames[4] = {"stereo", "joint stereo", "dual channel", "single channel"};
constexpr int kSampleRates[3] = {44100, 48000, 32000};
// MPEG-1 Layer III, kbit/s; index 0 is free format, index 15 is invalid.
constexpr int kBitRates[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

constexpr int kId3v1Size = 128;
constexpr int kId3v2HeaderSize = 10;
// A text frame longer than this is cut: no title, artist or year is that long.
constexpr qint64 kMaxTextFrameBytes = 64 * 1024;

quint32 bigEndian32(const char *p)
{
    const auto *u = reinterpret_cast<const quint8 *>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

quint32 syncSafe32(const char *p)
{
    const auto *u = reinterpret_cast<const quint8 *>(p);
    return (quint32(u[0] & 0x7F) << 21) | (quint32(u[1] & 0x7F) << 14) | (quint32(u[2] & 0x7F) << 7)
         | quint32(u[3] & 0x7F);
}

TagLayout findTags(ByteSource &source)
{
    TagLayout layout;
    const qint64 length = source.size();
    char header[kId3v2HeaderSize];
    if (source.read(0, header, kId3v2HeaderSize) == kId3v2HeaderSize && header[1] == 'D' && header[2] == '3') {
        layout.id3v2 = true;
        layout.version = quint8(header[3]);
        layout.flags = quint8(header[5]);
        layout.tagSize = syncSafe32(header + 6);
        if (layout.tagSize <= length) {
            qint64 end = kId3v2HeaderSize + layout.tagSize;
            if (layout.version == 4 && (layout.flags & 0x10))
                end += 10; // footer
            layout.audioStart = qMin(end, length);
        }
    }
    if (length >= kId3v1Size && source.read(length - kId3v1Size, layout.id3v1Block, kId3v1Size) == kId3v1Size
        && std::memcmp(layout.id3v1Block, "TAG", 3) == 0)
        layout.id3v1 = true;
    return layout;
}

// Undoes unsynchronisation: every 0x00 that follows 0xFF is dropped.
QByteArray removeUnsynchronisation(const QByteArray &bytes)
{
    if (!bytes.contains('\xFF'))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    char previous = 0;
    for (char c : bytes) {
        if (!(previous == '\xFF' && c == 0))
            out += c;
        previous = c;
    }
    return out;
}

// An ID3v1 text field without its NULs and trailing blanks. (Blanks that stand
// before NUL padding go too.)
QString id3v1Field(const char *bytes, int length)
{
    QString text = platform::Cp1252::decode(QByteArray(bytes, length));
    text.remove(QChar(0));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = quint8(bytes[bigEndian ? i : i + 1]);
        const auto lo = quint8(bytes[bigEndian ? i + 1 : i]);
        const char16_t unit = char16_t((hi << 8) | lo);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The first string of a text frame, after its encoding byte: 0 single-byte
// (Windows-1252, which covers Latin-1), 1 UTF-16 with byte-order mark, 2
// UTF-16BE, 3 UTF-8. Unknown encodings give "".
QString decodeTextFrame(QByteArrayView data)
{
    if (data.isEmpty())
        return QString();
    const int encoding = quint8(data[0]);
    QByteArrayView text = data.sliced(1);
    switch (encoding) {
    case 0:
    case 3: {
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            text.truncate(nul);
        if (encoding == 0)
            return platform::Cp1252::decode(text.toByteArray());
        if (text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3);
        return QString::fromUtf8(text);
    }
    case 1: {
        bool bigEndian = false;
        if (text.size() >= 2 && quint8(text[0]) == 0xFE && quint8(text[1]) == 0xFF) {
            bigEndian = true;
            text = text.sliced(2);
        } else if (text.size() >= 2 && quint8(text[0]) == 0xFF && quint8(text[1]) == 0xFE) {
            text = text.sliced(2);
        }
        return decodeUtf16(text, bigEndian);
    }
    case 2:
        return decodeUtf16(text, true);
    default:
        return QString();
    }
}

// The frames the reader takes, with the field each fills.
// Version 2.2 tags name the lead performer "TP1"; the original artist "TOA" is
// taken only when a tag has no "TP1".
enum FrameSlot { Title, Album, Artist, YearSlot, GenreSlot, TrackSlot, OriginalArtistSlot, SlotCount, NotWanted = -1 };

int frameSlot(const char *id, int version)
{
    if (version == 2) {
        static constexpr const char *ids[] = {"TT2", "TAL", "TP1", "TYE", "TCO"};
        for (int i = 0; i < 5; ++i)
            if (std::memcmp(id, ids[i], 3) == 0)
                return i;
        return std::memcmp(id, "TOA", 3) == 0 ? OriginalArtistSlot : NotWanted;
    }
    static constexpr const char *ids[] = {"TIT2", "TALB", "TPE1", "TYER", "TCON", "TRCK"};
    for (int i = 0; i < 6; ++i)
        if (std::memcmp(id, ids[i], 4) == 0)
            return i;
    if (version == 4 && std::memcmp(id, "TDRC", 4) == 0) // recording time replaces the year frame
        return YearSlot;
    return NotWanted;
}

bool validFrameId(const char *id, int length)
{
    for (int i = 0; i < length; ++i) {
        const char c = id[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

using FrameValues = std::optional<QString>[SlotCount];

// Walks the frames of a tag body, one after another, from pos to end of source.
void walkFrames(ByteSource &tag, qint64 pos, qint64 end, const TagLayout &layout, FrameValues &values)
{
    const int version = layout.version;
    end = qMin(end, tag.size());

    // Extended header.
    if (layout.flags & 0x40) {
        if (version == 2)
            return; // compressed tag: no scheme was ever defined, nothing to read
        char sizeBytes[4];
        if (tag.read(pos, sizeBytes, 4) < 4)
            return;
        if (version == 3)
            pos += 4 + qint64(bigEndian32(sizeBytes)); // size leaves out its own 4 bytes
        else
            pos += qMax<qint64>(syncSafe32(sizeBytes), 4); // size counts itself
    }

    const int idLength = version == 2 ? 3 : 4;
    const int headerLength = version == 2 ? 6 : 10;
    int found = 0;
    while (found < SlotCount && end - pos >= headerLength) {
        char header[10];
        if (tag.read(pos, header, headerLength) < headerLength || !validFrameId(header, idLength))
            break; // padding or damage: no more frames
        qint64 size;
        if (version == 2)
            size = (qint64(quint8(header[3])) << 16) | (quint8(header[4]) << 8) | quint8(header[5]);
        else if (version == 3)
            size = bigEndian32(header + 4);
        else
            size = syncSafe32(header + 4);
        const qint64 dataStart = pos + headerLength;
        if (size > end - dataStart)
            break; // a frame cannot run past its tag
        pos = dataStart + size;

        const int slot = frameSlot(header, version);
        if (slot == NotWanted || values[slot])
            continue;

        qint64 skip = 0;
        bool unsynchronised = false;
        if (version == 3) {
            const quint8 formatFlags = quint8(header[9]);
            if (formatFlags & 0xC0) // compressed or encrypted
                continue;
            if (formatFlags & 0x20) // group identifier byte
                skip = 1;
        } else if (version == 4) {
            const quint8 formatFlags = quint8(header[9]);
            if (formatFlags & 0x0C) // compressed or encrypted
                continue;
            if (formatFlags & 0x40) // group identifier byte
                skip += 1;
            if (formatFlags & 0x01) // data length indicator
                skip += 4;
            unsynchronised = (formatFlags & 0x02) || (layout.flags & 0x80);
        }
        if (skip >= size) {
            values[slot] = QString();
            ++found;
            continue;
        }
        QByteArray data = tag.readBytes(dataStart + skip, qMin(size - skip, kMaxTextFrameBytes));
        if (unsynchronised)
            data = removeUnsynchronisation(data);
        values[slot] = decodeTextFrame(data);
        ++found;
    }
}

// The genre text of an ID3v2 frame. "(17)Rock" gives "Rock"; "(17)" alone
// gives "17", which becomes a name later; other "(…)" codes alone give "".
QString genreFromFrame(const QString &value)
{
    if (!value.startsWith(QLatin1Char('(')))
        return value;
    const qsizetype close = value.indexOf(QLatin1Char(')'));
    if (close < 0)
        return value;
    const QString rest = value.mid(close + 1);
    if (!rest.isEmpty())
        return rest;
    const QString inner = value.mid(1, close - 1);
    bool number = !inner.isEmpty();
    for (QChar c : inner)
        number = number && c.isDigit() && c.unicode() < 128;
    return number ? inner : QString();
}

// A whole or decimal number, blanks around allowed, as a genre may hold.
bool isNumericText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool clsMP3::ReadMP3(const QString &FileName)
{
    FileByteSource source(FileName);
    readAll(source);
    return true;
}

bool clsMP3::ReadMP3AtLocalPath(const QByteArray &localPath)
{
    FileByteSource source(localPath);
    readAll(source);
    return true;
}

bool clsMP3::ReadMP3FromMemory(QByteArrayView fileBytes)
{
    MemoryByteSource source(fileBytes);
    readAll(source);
    return true;
}

void clsMP3::clearFields()
{
    for (QString *field : {&Duration, &Frequency, &Mode, &MpegLayer, &MpegVersion, &BitRate, &Songname, &Artist,
                           &Album, &Year, &Comment, &Genre, &Track})
        field->clear();
    VBR = false;
}

void clsMP3::readAll(ByteSource &source)
{
    clearFields();
    const TagLayout layout = findTags(source);
    ReadMpegHeader(source, layout);
    ReadTags(source, layout);
}

void clsMP3::ReadMpegHeader(ByteSource &source, const TagLayout &layout)
{
    const qint64 length = source.size();
    if (length < 256)
        return;

    // The first MPEG-1 Layer III frame header after the ID3v2 tag: 0xFF then
    // 0xFA or 0xFB (with or without checksum). The same two bytes occur inside
    // the audio of other kinds of file (MPEG-2 frames, for one), where taking
    // them would give a wrong rate and duration. So a candidate counts only
    // when its bit-rate and sample-rate fields are usable and another such
    // header, at the same sample rate, follows at its frame length, or the
    // audio ends exactly there (a file of one frame). A frame running past the
    // end proves nothing: stray bytes in the last frame of another kind of
    // audio would pass.
    const qint64 audioEnd = length - (layout.id3v1 ? kId3v1Size : 0);
    const auto usableHeader = [](quint32 h) {
        const int bitRateIndex = int((h >> 12) & 15);
        return (h & 0xFFFE0000u) == 0xFFFA0000u && bitRateIndex != 0 && bitRateIndex != 15 && ((h >> 10) & 3) != 3;
    };
    const auto realFrame = [&](qint64 at) {
        char h[4];
        if (source.read(at, h, 4) < 4)
            return false;
        const quint32 header = bigEndian32(h);
        if (!usableHeader(header))
            return false;
        const qint64 frameLength =
            144000LL * kBitRates[(header >> 12) & 15] / kSampleRates[(header >> 10) & 3] + ((header >> 9) & 1);
        const qint64 next = at + frameLength;
        if (next == audioEnd)
            return true;
        char n[4];
        if (source.read(next, n, 4) < 4)
            return false;
        const quint32 following = bigEndian32(n);
        return usableHeader(following) && ((following >> 10) & 3) == ((header >> 10) & 3);
    };
    qint64 frame = -1;
    {
        char chunk[4096];
        qint64 pos = layout.audioStart;
        while (frame < 0 && pos + 1 < length) {
            const qint64 got = source.read(pos, chunk, sizeof chunk);
            if (got < 2)
                break;
            const auto *bytes = reinterpret_cast<const quint8 *>(chunk);
            for (qint64 i = 0; i + 1 < got; ++i) {
                if (bytes[i] == 0xFF && (bytes[i + 1] == 0xFA || bytes[i + 1] == 0xFB) && realFrame(pos + i)) {
                    frame = pos + i;
                    break;
                }
            }
            pos += got - 1;
        }
    }
    if (frame < 0)
        return;

    char bytes[48] = {};
    const qint64 got = source.read(frame, bytes, sizeof bytes);
    if (got < 4)
        return;
    const quint32 header = bigEndian32(bytes);
    const int mode = int((header >> 6) & 3);

    // The Xing header follows the side information: 32 bytes after the
    // 4-byte header in two-channel frames, 17 in single-channel ones.
    const int xing = mode == 3 ? 4 + 17 : 4 + 32;
    quint32 frameCount = 0;
    VBR = got >= xing + 4 && std::memcmp(bytes + xing, "Xing", 4) == 0;
    if (VBR && got >= xing + 12)
        frameCount = bigEndian32(bytes + xing + 8);

    MpegVersion = QLatin1String(kCodeTexts[(header >> 19) & 3]);
    MpegLayer = QLatin1String(kCodeTexts[(header >> 17) & 3]);
    Mode = QLatin1String(kModeNames[mode]);

    const int sampleRateIndex = int((header >> 10) & 3);
    if (sampleRateIndex == 3)
        return;
    const int sampleRate = kSampleRates[sampleRateIndex];
    Frequency = QString::number(sampleRate);

    // The audio bytes: the file without its tags.
    const qint64 audioBytes =
        qMax<qint64>(0, length - layout.audioStart - (layout.id3v1 ? kId3v1Size : 0));
    qint64 bitRate;
    if (VBR) {
        if (frameCount == 0)
            return;
        const double average = double(sampleRate) * double(audioBytes) / double(frameCount) / 1000.0 / 144.0;
        bitRate = qint64(std::floor(average)); // whole part, whatever the locale
    } else {
        const int bitRateIndex = int((header >> 12) & 15);
        if (bitRateIndex == 15)
            return;
        bitRate = kBitRates[bitRateIndex];
    }
    BitRate = QString::number(bitRate);

    if (bitRate <= 0)
        return;
    const qint64 seconds = audioBytes * 8 / (bitRate * 1000);
    Duration = twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

void clsMP3::ReadTags(ByteSource &source, const TagLayout &layout)
{
    const qint64 length = source.size();
    if (length < kId3v1Size)
        return;

    if (layout.id3v1) {
        const char *block = layout.id3v1Block;
        Songname = id3v1Field(block + 3, 30);
        Artist = id3v1Field(block + 33, 30);
        Album = id3v1Field(block + 63, 30);
        Year = id3v1Field(block + 93, 4);
        Comment = id3v1Field(block + 97, 30);
        if (!Comment.isEmpty()) {
            QString kept;
            for (QChar c : std::as_const(Comment))
                if (c.unicode() > 47)
                    kept += c;
            Comment = kept;
        }
        Genre = QString::number(quint8(block[127]));
    }

    if (layout.id3v2 && layout.tagSize > 0) {
        if (layout.tagSize > length)
            return; // the tag cannot be right: the values read so far stand
        if (layout.version < 2 || layout.version > 4)
            return;
        FrameValues values;
        const bool wholeTagUnsynchronised = layout.version < 4 && (layout.flags & 0x80);
        if (wholeTagUnsynchronised) {
            const QByteArray body =
                removeUnsynchronisation(source.readBytes(kId3v2HeaderSize, layout.tagSize));
            MemoryByteSource bodySource(body);
            walkFrames(bodySource, 0, body.size(), layout, values);
        } else {
            walkFrames(source, kId3v2HeaderSize, kId3v2HeaderSize + layout.tagSize, layout, values);
        }

        if (!values[FrameSlot::Artist] || values[FrameSlot::Artist]->isEmpty())
            values[FrameSlot::Artist] = values[OriginalArtistSlot];
        QString *fields[] = {&Songname, &Album, &Artist, &Year, &Genre, &Track};
        for (int slot = 0; slot < OriginalArtistSlot; ++slot) {
            if (!values[slot])
                continue;
            QString value = *values[slot];
            if (slot == GenreSlot) {
                Genre = genreFromFrame(value);
                continue;
            }
            if (slot == YearSlot && value.size() > 4 && value.at(4) == QLatin1Char('-'))
                value.truncate(4); // a recording time "yyyy-mm-dd…" gives its year
            if (!value.isEmpty())
                *fields[slot] = value;
        }
    }

    if (isNumericText(Genre)) {
        const double number = platform::vb::val(Genre);
        if (number >= std::numeric_limits<qint16>::min() - 0.5 && number < std::numeric_limits<qint16>::max() + 0.5)
            Genre = GenreName(platform::vb::toInt(number));
    }
}

QString clsMP3::GenreName(int number)
{
    if (number < 0 || number > 125)
        return QString();
    return QLatin1String(kGenreNames[number]);
}

QString clsMP3::BytesToBin(const quint8 bytes[4])
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool one = (bytes[i] >> bit) & 1;
            if (one || !text.isEmpty())
                text += one ? QLatin1Char('1') : QLatin1Char('0');
        }
    }
    return text;
}

qint32 clsMP3::BinToLong(const QString &text)
{
    quint32 value = 0;
    quint32 weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0 && weight != 0; --i) {
        if (text.at(i) == QLatin1Char('1'))
            value |= weight;
        weight <<= 1;
    }
    return qint32(value);
}

} // namespace discinfo
