#include "discinfo/clsMP3.h"

#include <QDir>
#include <QRegularExpression>

#include "discinfo/ByteSource.h"
#include "platform/ControlCharacters.h"
#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Version and layer codes share one table. The texts are literals: taking
// one costs no allocation.
QString codeText(int code)
{
    switch (code & 3) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("3");
    case 2:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

QString modeName(int mode)
{
    switch (mode & 3) {
    case 0:
        return QStringLiteral("stereo");
    case 1:
        return QStringLiteral("joint stereo");
    case 2:
        return QStringLiteral("dual channel");
    default:
        return QStringLiteral("single channel");
    }
}

QString sampleRateText(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("44100");
    case 1:
        return QStringLiteral("48000");
    default:
        return QStringLiteral("32000");
    }
}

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

// Single-byte text, read as Windows-1252. Bytes outside 0x80..0x9F mean the
// same in Latin-1, which Qt turns into text in one pass; a text holding any
// of the others goes through the codec.
QString decodeSingleByte(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (quint8(bytes[i]) - 0x80u < 0x20u)
            return platform::Cp1252::decode(QByteArray::fromRawData(bytes, length));
    return QString::fromLatin1(bytes, length);
}

// An ID3v1 text field without its trailing blanks and its NULs and other
// control characters. (Blanks that stand before NUL padding go too.) The
// padding is cut before decoding, so that a field of padding alone makes no
// text at all.
QString id3v1Field(const char *bytes, int length)
{
    while (length > 0 && (bytes[length - 1] == 0 || bytes[length - 1] == ' '))
        --length;
    if (length == 0)
        return QString();
    return platform::WithoutControlCharacters(decodeSingleByte(bytes, length));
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
QString decodeTextFrameBytes(QByteArrayView data)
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
            return decodeSingleByte(text.data(), text.size());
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

// Every tag text enters here: without control characters.
QString decodeTextFrame(QByteArrayView data) { return platform::WithoutControlCharacters(decodeTextFrameBytes(data)); }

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
        const qint64 wanted = qMin(size - skip, kMaxTextFrameBytes);
        const QByteArrayView held = tag.inMemory(dataStart + skip);
        if (!unsynchronised && held.size() >= wanted) {
            values[slot] = decodeTextFrame(held.first(wanted)); // decoded where the bytes lie
        } else {
            QByteArray data = tag.readBytes(dataStart + skip, wanted);
            if (unsynchronised)
                data = removeUnsynchronisation(data);
            values[slot] = decodeTextFrame(data);
        }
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

// The value of a text of one to four ASCII digits, the usual form of a genre
// number; -1 for any other text.
int smallWholeNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 4)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "mm:ss", minutes at least two digits and without upper limit; seconds is
// never negative.
QString minutesAndSeconds(qint64 seconds)
{
    char text[24];
    int start = int(sizeof text);
    const qint64 rest = seconds % 60;
    text[--start] = char('0' + rest % 10);
    text[--start] = char('0' + rest / 10);
    text[--start] = ':';
    qint64 minutes = seconds / 60;
    const int colon = start;
    do {
        text[--start] = char('0' + minutes % 10);
        minutes /= 10;
    } while (minutes > 0);
    if (colon - start < 2)
        text[--start] = '0';
    return QString::fromLatin1(text + start, qsizetype(sizeof text) - start);
}

// The frame search. The first MPEG-1 Layer III frame header after the ID3v2
// tag: 0xFF then 0xFA or 0xFB (with or without checksum). The same two bytes
// occur inside the audio of other kinds of file (MPEG-2 frames, for one),
// where taking them would give a wrong rate and duration. So a candidate
// counts only when its bit-rate and sample-rate fields are usable and another
// such header, at the same sample rate, follows at its frame length, or the
// audio ends exactly there (a file of one frame). A frame running past the end
// proves nothing: stray bytes in the last frame of another kind of audio
// would pass.
//
// A file without such a frame is searched to its end, so the search reads in
// blocks and looks at the bytes in memory: one read per block, however many
// candidates the bytes hold, and no read once the frame is found.

// Frame length in bytes (padding included) by the third header byte, which
// holds the bit-rate index, the sample-rate index and the padding bit; 0 where
// those fields are unusable (free format, bit-rate index 15, sample-rate
// index 3), so that such a header has no frame length to check.
constexpr auto kFrameLengthByThirdByte = [] {
    std::array<quint16, 256> lengths{};
    for (int b = 0; b < 256; ++b) {
        const int bitRateIndex = b >> 4, sampleRateIndex = (b >> 2) & 3;
        if (bitRateIndex != 0 && bitRateIndex != 15 && sampleRateIndex != 3)
            lengths[b] = quint16(144000LL * kBitRates[bitRateIndex] / kSampleRates[sampleRateIndex] + ((b >> 1) & 1));
    }
    return lengths;
}();

// The farthest a candidate's check looks: the next header after the longest
// frame (320 kbit/s at 32 kHz, padded), and that header's four bytes.
constexpr qint64 kFrameReach = 144000LL * 320 / 32000 + 1 + 4;
// Most files have their first frame right after the tag: the first read is small.
constexpr qint64 kFirstSearchBlock = 4096;

// The first two bytes of an MPEG-1 Layer III header, with or without checksum.
inline bool isSyncPair(const quint8 *p)
{
    return p[0] == 0xFF && (p[1] & 0xFE) == 0xFA;
}

// Whether the candidate header at offset at starts the first frame: its rate
// fields are usable and a header at the same sample rate follows at its frame
// length, or the audio ends there. Bytes the reader does not hold are read
// from the source.
bool isFirstFrame(BlockReader &reader, qint64 at, qint64 audioEnd)
{
    char h[4];
    if (reader.read(at, h, 4) < 4)
        return false;
    const auto *header = reinterpret_cast<const quint8 *>(h);
    const qint64 frameLength = kFrameLengthByThirdByte[header[2]];
    if (!isSyncPair(header) || frameLength == 0)
        return false;
    const qint64 next = at + frameLength;
    if (next == audioEnd)
        return true;
    char n[4];
    if (reader.read(next, n, 4) < 4)
        return false;
    const auto *following = reinterpret_cast<const quint8 *>(n);
    return isSyncPair(following) && kFrameLengthByThirdByte[following[2]] != 0 && ((following[2] ^ header[2]) & 0x0C) == 0;
}

// The same check on the bytes at p, which hold the candidate's whole reach
// and begin with a sync pair: no copy, no call.
inline bool isFirstFrameHeld(const quint8 *p, qint64 at, qint64 audioEnd)
{
    const qint64 frameLength = kFrameLengthByThirdByte[p[2]];
    if (frameLength == 0)
        return false;
    if (at + frameLength == audioEnd)
        return true;
    const quint8 *following = p + frameLength;
    return isSyncPair(following) && kFrameLengthByThirdByte[following[2]] != 0 && ((following[2] ^ p[2]) & 0x0C) == 0;
}

// The scans below call found(i), in order, for each i in [from, to) where
// bytes[i] and bytes[i + 1] are a sync pair, until it answers true; they return
// that i, or to. bytes[to] must be readable. Runs of bytes without any pair,
// nearly all of the audio of a file without the frame, are passed over many
// bytes at a time.
template <typename Found>
qint64 scanPairsOneByOne(const quint8 *bytes, qint64 from, qint64 to, Found &found)
{
    for (; from < to; ++from)
        if (isSyncPair(bytes + from) && found(from))
            return from;
    return to;
}

// Calls found for each pair that mask marks, lowest bit first.
template <typename Found>
bool foundInMask(quint64 mask, qint64 base, Found &found, qint64 &at)
{
    for (; mask != 0; mask &= mask - 1) {
        const qint64 i = base + std::countr_zero(mask);
        if (found(i)) {
            at = i;
            return true;
        }
    }
    return false;
}

#if defined(__SSE2__)
inline quint64 pairMask16(const quint8 *p)
{
    const __m128i first = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), _mm_set1_epi8(char(0xFF)));
    const __m128i second = _mm_cmpeq_epi8(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1)), _mm_set1_epi8(char(0xFE))),
                                          _mm_set1_epi8(char(0xFA)));
    return quint64(unsigned(_mm_movemask_epi8(_mm_and_si128(first, second))));
}

// 64 bytes a step: the loads at p + 1 reach bytes[from + 64], bytes[to] at worst.
template <typename Found>
qint64 scanPairsSse2(const quint8 *bytes, qint64 from, qint64 to, Found &found)
{
    qint64 at = to;
    for (; to - from >= 64; from += 64) {
        const quint64 mask = pairMask16(bytes + from) | pairMask16(bytes + from + 16) << 16
                           | pairMask16(bytes + from + 32) << 32 | pairMask16(bytes + from + 48) << 48;
        if (mask != 0 && foundInMask(mask, from, found, at))
            return at;
    }
    return scanPairsOneByOne(bytes, from, to, found);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define AMBRELO_SCAN_AVX2 1
__attribute__((target("avx2"))) inline __m256i pairBytes32(const quint8 *p)
{
    const __m256i first = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), _mm256_set1_epi8(char(0xFF)));
    const __m256i second = _mm256_cmpeq_epi8(
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 1)), _mm256_set1_epi8(char(0xFE))),
        _mm256_set1_epi8(char(0xFA)));
    return _mm256_and_si256(first, second);
}

__attribute__((target("avx2"))) inline quint64 maskOf(__m256i v)
{
    return quint64(unsigned(_mm256_movemask_epi8(v)));
}

// 128 bytes a step, tested at once; the loads at p + 1 reach bytes[from + 128].
template <typename Found>
__attribute__((target("avx2"))) qint64 scanPairsAvx2(const quint8 *bytes, qint64 from, qint64 to, Found &found)
{
    qint64 at = to;
    for (; to - from >= 128; from += 128) {
        const __m256i a = pairBytes32(bytes + from), b = pairBytes32(bytes + from + 32);
        const __m256i c = pairBytes32(bytes + from + 64), d = pairBytes32(bytes + from + 96);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
        if (_mm256_testz_si256(any, any))
            continue;
        if (foundInMask(maskOf(a) | maskOf(b) << 32, from, found, at)
            || foundInMask(maskOf(c) | maskOf(d) << 32, from + 64, found, at))
            return at;
    }
    return scanPairsOneByOne(bytes, from, to, found);
}
#endif

template <typename Found>
qint64 scanPairs(const quint8 *bytes, qint64 from, qint64 to, Found &found)
{
#if defined(AMBRELO_SCAN_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return scanPairsAvx2(bytes, from, to, found);
#endif
#if defined(__SSE2__)
    return scanPairsSse2(bytes, from, to, found);
#else
    return scanPairsOneByOne(bytes, from, to, found);
#endif
}

struct FirstFrame {
    qint64 offset = -1;
    char bytes[48] = {}; // the frame's first bytes: header, side information, Xing header
    qint64 length = 0;   // how many of them the file holds
};

FirstFrame findFirstFrame(ByteSource &source, const TagLayout &layout, qint64 blockSize)
{
    FirstFrame first;
    const qint64 length = source.size();
    const qint64 audioEnd = length - (layout.id3v1 ? kId3v1Size : 0);
    qint64 firstBlock = qMin(kFirstSearchBlock, blockSize);
    qint64 pos = layout.audioStart;

    // A first block that the source holds already (the start of a file) is
    // searched where it lies, as far as a candidate's check stays inside it.
    QByteArrayView held = source.inMemory(pos);
    held.truncate(qMin(held.size(), firstBlock));
    if (held.size() > kFrameReach) {
        const auto *bytes = reinterpret_cast<const quint8 *>(held.data());
        const qint64 heldStart = pos;
        auto found = [&](qint64 i) { return isFirstFrameHeld(bytes + i, heldStart + i, audioEnd); };
        const qint64 scanEnd = held.size() - kFrameReach;
        const qint64 i = scanPairs(bytes, 0, scanEnd, found);
        if (i < scanEnd) {
            first.offset = heldStart + i;
            static_assert(sizeof first.bytes < kFrameReach);
            first.length = sizeof first.bytes; // within the check's reach, so held
            std::memcpy(first.bytes, held.data() + i, sizeof first.bytes);
            return first;
        }
        pos += scanEnd;
        firstBlock = blockSize; // the small first block was this one
    }

    BlockReader reader(source, pos, firstBlock, blockSize);
    while (pos + 1 < length) {
        const bool added = reader.advance(pos);
        // Candidates are taken where their check finds all its bytes in
        // memory; the others wait for the next block, unless the file ends.
        const bool last = !added || reader.atEnd();
        const qint64 scanEnd = last ? reader.end() - 1 : reader.end() - kFrameReach;
        if (scanEnd > pos) {
            const quint8 *bytes = reader.data();
            const qint64 base = reader.start();
            const qint64 heldUpTo = reader.end() - kFrameReach; // candidates before it have their reach held
            auto found = [&](qint64 i) {
                const qint64 at = base + i;
                return at < heldUpTo ? isFirstFrameHeld(bytes + i, at, audioEnd) : isFirstFrame(reader, at, audioEnd);
            };
            const qint64 at = base + scanPairs(bytes, pos - base, scanEnd - base, found);
            if (at < scanEnd) {
                first.offset = at;
                first.length = reader.read(at, first.bytes, sizeof first.bytes);
                return first;
            }
        }
        if (last)
            break;
        pos = qMax(pos, scanEnd);
    }
    return first;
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

qint64 clsMP3::firstFrameOffset(ByteSource &source, qint64 blockSize)
{
    if (source.size() < 256)
        return -1;
    return findFirstFrame(source, findTags(source), qMax<qint64>(1, blockSize)).offset;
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
    // The tags go first: a tag walk that ends past the first block of the
    // file (after a cover picture, say) reads the block where the audio
    // starts, and the frame search then finds it in memory. Neither step
    // reads a field the other fills.
    ReadTags(source, layout);
    ReadMpegHeader(source, layout);
}

void clsMP3::ReadMpegHeader(ByteSource &source, const TagLayout &layout)
{
    const qint64 length = source.size();
    if (length < 256)
        return;

    const FirstFrame first = findFirstFrame(source, layout, kFrameSearchBlock);
    if (first.offset < 0 || first.length < 4)
        return;
    const char *bytes = first.bytes;
    const qint64 got = first.length;
    const quint32 header = bigEndian32(bytes);
    const int mode = int((header >> 6) & 3);

    // The Xing header follows the side information: 32 bytes after the
    // 4-byte header in two-channel frames, 17 in single-channel ones.
    const int xing = mode == 3 ? 4 + 17 : 4 + 32;
    quint32 frameCount = 0;
    VBR = got >= xing + 4 && std::memcmp(bytes + xing, "Xing", 4) == 0;
    if (VBR && got >= xing + 12)
        frameCount = bigEndian32(bytes + xing + 8);

    MpegVersion = codeText(int(header >> 19));
    MpegLayer = codeText(int(header >> 17));
    Mode = modeName(mode);

    const int sampleRateIndex = int((header >> 10) & 3);
    if (sampleRateIndex == 3)
        return;
    const int sampleRate = kSampleRates[sampleRateIndex];
    Frequency = sampleRateText(sampleRateIndex);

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
    Duration = minutesAndSeconds(seconds);
}

void clsMP3::ReadTags(ByteSource &source, const TagLayout &layout)
{
    const qint64 length = source.size();
    if (length < kId3v1Size)
        return;

    // The ID3v2 tag is walked first, so that an ID3v1 text is decoded only
    // where the ID3v2 tag leaves the field empty. A tag whose size or version
    // cannot be right is not walked: the ID3v1 values stand, and its genre
    // stays a number.
    FrameValues values;
    bool walked = false;
    bool genreNamed = true;
    if (layout.id3v2 && layout.tagSize > 0) {
        if (layout.tagSize > length || layout.version < 2 || layout.version > 4) {
            genreNamed = false;
        } else {
            const bool wholeTagUnsynchronised = layout.version < 4 && (layout.flags & 0x80);
            if (wholeTagUnsynchronised) {
                const QByteArray body = removeUnsynchronisation(source.readBytes(kId3v2HeaderSize, layout.tagSize));
                MemoryByteSource bodySource(body);
                walkFrames(bodySource, 0, body.size(), layout, values);
            } else {
                walkFrames(source, kId3v2HeaderSize, kId3v2HeaderSize + layout.tagSize, layout, values);
            }
            if (!values[FrameSlot::Artist] || values[FrameSlot::Artist]->isEmpty())
                values[FrameSlot::Artist] = values[OriginalArtistSlot];
            if (values[YearSlot] && values[YearSlot]->size() > 4 && values[YearSlot]->at(4) == QLatin1Char('-'))
                values[YearSlot]->truncate(4); // a recording time "yyyy-mm-dd…" gives its year
            walked = true;
        }
    }
    const char *block = layout.id3v1 ? layout.id3v1Block : nullptr;

    // ID3v2 values win field by field; an empty one leaves the ID3v1 value.
    const auto take = [&](QString &field, int slot, int offset, int size) {
        if (walked && values[slot] && !values[slot]->isEmpty())
            field = *values[slot];
        else if (block)
            field = id3v1Field(block + offset, size);
    };
    take(Songname, Title, 3, 30);
    take(Artist, FrameSlot::Artist, 33, 30);
    take(Album, FrameSlot::Album, 63, 30);
    take(Year, YearSlot, 93, 4);
    if (walked && values[TrackSlot] && !values[TrackSlot]->isEmpty())
        Track = *values[TrackSlot];
    if (block) {
        Comment = id3v1Field(block + 97, 30);
        if (!Comment.isEmpty()) {
            QString kept;
            kept.reserve(Comment.size());
            for (QChar c : std::as_const(Comment))
                if (c.unicode() > 47)
                    kept += c;
            Comment = kept;
        }
    }

    // The genre: the ID3v2 frame's text, even empty, or else the ID3v1
    // number; a number becomes its name.
    if (walked && values[GenreSlot]) {
        Genre = genreFromFrame(*values[GenreSlot]);
        if (const int number = smallWholeNumber(Genre); number >= 0) {
            Genre = GenreName(number);
        } else if (isNumericText(Genre)) {
            const double number = platform::vb::val(Genre);
            if (number >= std::numeric_limits<qint16>::min() - 0.5 && number < std::numeric_limits<qint16>::max() + 0.5)
                Genre = GenreName(platform::vb::toInt(number));
        }
    } else if (block) {
        const int number = quint8(block[127]);
        Genre = genreNamed ? GenreName(number) : QString::number(number);
    }
}

QString clsMP3::GenreName(int number)
{
    if (number < 0 || number > 125)
        return QString();
    // Made once: every file with a genre asks for one.
    static const std::array<QString, 126> names = [] {
        std::array<QString, 126> made;
        for (int i = 0; i < 126; ++i)
            made[i] = QLatin1String(kGenreNames[i]);
        return made;
    }();
    return names[number];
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
