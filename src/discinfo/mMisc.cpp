/*
 * Turns the raw buffers a drive fills into the strings the rest of the program exchanges.
 * TocToFrameOffsets walks the TOC descriptors and ParseCdText walks the CD-Text packs; both check
 * the buffer length before reading through byteAt. No state is shared, so the functions can be
 * called in any order.
 */
#include "discinfo/mMisc.h"

#include "platform/ControlCharacters.h"
#include "platform/TextFile.h"

#include <cstring>

namespace discinfo {

namespace {

constexpr quint8 kPositionDataFlag = 0x10;
constexpr int kTocHeader = 4;
constexpr int kDescriptorSize = 8;
constexpr int kCdTextHeader = 4;
constexpr int kPackSize = 18;
constexpr int kPackTextBytes = 12;
constexpr int kMaxTracks = 99;

// No bounds check of its own: each caller proves the offset lies inside the buffer before calling.
quint8 byteAt(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<quint8>(bytes[offset]);
}

} // namespace

std::optional<QString> TocToFrameOffsets(QByteArrayView tocBuffer)
{
    if (tocBuffer.size() < kTocHeader)
        return std::nullopt;
    // Header bytes 2 and 3 hold the first and last track numbers.
    const int first = byteAt(tocBuffer, 2);
    const int last = byteAt(tocBuffer, 3);
    if (last < first)
        return std::nullopt;
    // Example: first 1 and last 12 give 12 tracks, so the buffer needs 4 + 13 × 8 = 108 bytes.
    const int tracks = last - first + 1;
    if ((first == 0 && last == 0) || tracks > kMaxTracks)
        return QString();
    // n tracks and the lead-out.
    if (tocBuffer.size() < kTocHeader + (tracks + 1) * kDescriptorSize)
        return std::nullopt;

    QString text;
    bool positionData = false;
    // k runs up to tracks inclusive, so the last descriptor read is the lead-out and its offset
    // ends the string.
    for (int k = 0; k <= tracks; ++k) {
        const qsizetype d = kTocHeader + qsizetype(k) * kDescriptorSize;
        if (byteAt(tocBuffer, d + 1) & kPositionDataFlag)
            positionData = true;
        const int minute = byteAt(tocBuffer, d + 5);
        const int second = byteAt(tocBuffer, d + 6);
        const int frame = byteAt(tocBuffer, d + 7);
        // Example: 2 minutes, 0 seconds and frame 32 give 75 × 120 + 32 = 9032.
        const int offset = 75 * (60 * minute + second) + frame;
        if (k > 0)
            text += QLatin1Char(' ');
        text += QString::number(offset);
    }
    // One flagged descriptor anywhere is enough for every offset to be kept.
    return positionData ? text : QString();
}

std::optional<QString> ParseCdText(QByteArrayView cdTextBuffer)
{
    QString performer, albumTitle, message;
    QString titles[kMaxTracks + 1]; // index 1..99
    QByteArray current;
    int highest = 0;
    int currentType = 0;
    bool packSeen = false;

    // Byte 2 of each pack is its sequence number, so the first pack out of sequence ends the scan.
    for (int i = 0; i < 256; ++i) {
        const qsizetype p = kCdTextHeader + qsizetype(i) * kPackSize;
        if (p + kPackSize > cdTextBuffer.size())
            break;
        if (byteAt(cdTextBuffer, p + 2) != i)
            break;
        const int type = byteAt(cdTextBuffer, p);
        // Other pack types leave current and currentType alone, so a pending string can still run
        // on across them.
        if (type < 0x80 || type > 0x85)
            continue;
        packSeen = true;
        // A string runs on only into the next pack of its own type, so no text
        // of one kind ever reaches a field of another.
        if (type != currentType)
            current.clear();
        currentType = type;
        int track = byteAt(cdTextBuffer, p + 1);
        highest = qMax(highest, track);
        // Each zero byte ends one string and moves to the next track. Example: a title pack for
        // track 3 holding "A\0B\0" sets titles[3] to "A" and titles[4] to "B".
        for (int b = 0; b < kPackTextBytes; ++b) {
            const char c = cdTextBuffer[p + 4 + b];
            if (c != 0) {
                current += c;
                continue;
            }
            const QString string = platform::WithoutControlCharacters(platform::Cp1252::decode(current));
            current.clear();
            switch (type) {
            case 0x80:
                if (track == 0)
                    albumTitle = string;
                else if (track <= kMaxTracks) {
                    titles[track] = string;
                    // A title that starts inside an earlier track's pack (the
                    // last one, often) names a track no pack header gives:
                    // it still counts, or it would be lost from the string.
                    if (!string.isEmpty())
                        highest = qMax(highest, track);
                } else
                    return std::nullopt;
                ++track;
                break;
            case 0x81:
                // Only the first album-level performer is kept; performers of single tracks are
                // dropped.
                if (track == 0 && performer.isEmpty())
                    performer = string;
                ++track;
                break;
            case 0x85:
                message += string;
                break;
            default: // songwriter, composer, arranger: not kept
                break;
            }
        }
    }

    if (!packSeen)
        return QString();
    if (highest > kMaxTracks)
        return std::nullopt;
    // Example: performer P, album A, message M and highest 2 give "P|A|||M|t1|t2|".
    QString text = performer + QLatin1Char('|') + albumTitle + QLatin1String("|||") + message + QLatin1Char('|');
    for (int k = 1; k <= highest; ++k)
        text += titles[k] + QLatin1Char('|');
    return text;
}

QString PadZeros(const QString &text, qint16 width)
{
    // Example: "1F" with width 4 gives "001F"; a width of zero or below leaves the text as it is.
    if (text.size() < width)
        return QString(width - text.size(), QLatin1Char('0')) + text;
    return text;
}

QString GetErrorText(qint32 errorNumber, qint32 cddbLanguage)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    // When no description exists for the number, a null pointer comes back and the language
    // fallback is used.
    if (const char *description = strerrordesc_np(errorNumber))
        return QString::fromLocal8Bit(description);
#endif
    switch (cddbLanguage) {
    case 1:
        return QStringLiteral("Unbekannter Fehler");
    case 2:
        return QStringLiteral("Erreur Inconnue");
    default:
        return QStringLiteral("UnKnown Error");
    }
}

} // namespace discinfo
