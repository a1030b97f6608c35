#include "discinfo/DiscIdentifier.h"

#include "discinfo/mMisc.h"
#include "platform/ValueRules.h"

#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

namespace discinfo {

namespace {

constexpr int kMaxPieces = 100;

// A piece of one to nine plain digits, as a drive's TOC holds: its number.
std::optional<qint32> plainPiece(QStringView piece)
{
    if (piece.isEmpty() || piece.size() > 9)
        return std::nullopt;
    qint32 v = 0;
    for (QChar c : piece) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// A plain piece is its number; any other reads by the general rule for
// numbers in text.
qint32 lirePiece(QStringView piece)
{
    if (piece.isEmpty())
        return 0;
    if (const std::optional<qint32> v = plainPiece(piece))
        return *v;
    return platform::vb::toInt(platform::vb::val(piece.toString()));
}

// The frame offsets of the TOC string: track starts, then the lead-out.
// Empty when the trimmed string is empty or holds no blank.
std::vector<qint32> framePieces(const QString &toc)
{
    const QString text = platform::vb::trimBlanks(toc);
    if (text.isEmpty() || !text.contains(QLatin1Char(' ')))
        return {};
    std::vector<qint32> values;
    qsizetype start = 0;
    while (true) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        // The last allowed piece keeps the rest of the text.
        if (end < 0 || int(values.size()) == kMaxPieces - 1)
            end = text.size();
        values.push_back(lirePiece(QStringView(text).mid(start, end - start)));
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return values;
}

qint32 wholeSeconds(qint32 frames)
{
    return frames / 75; // truncated toward zero
}

} // namespace

std::vector<qint32> PlainTocFrames(QStringView toc)
{
    std::vector<qint32> values;
    for (QStringView piece : toc.tokenize(u' ')) {
        const std::optional<qint32> v = plainPiece(piece);
        if (!v || int(values.size()) == kMaxPieces)
            return {};
        values.push_back(*v);
    }
    if (values.size() < 2)
        return {};
    return values;
}

QString MediaIdOfFrames(const std::vector<qint32> &values, bool *overflow)
{
    if (overflow)
        *overflow = false;
    if (values.empty())
        return QString();
    const int n = int(values.size()) - 1;

    qint32 sum = 0;
    for (int i = 0; i < n; ++i) {
        for (qint32 s = wholeSeconds(values[i]); s > 0; s /= 10)
            sum += s % 10;
    }
    const qint32 checksum = sum % 255;
    const qint64 total = qint64(wholeSeconds(values[n])) - wholeSeconds(values[0]);
    if (total < std::numeric_limits<qint16>::min() || total > std::numeric_limits<qint16>::max()) {
        if (overflow)
            *overflow = true;
        return QString();
    }
    const quint16 total16 = quint16(qint16(total)); // negative: two's complement

    const QString id = PadZeros(QString::number(checksum, 16), 2)
                     + PadZeros(QString::number(total16, 16), 4)
                     + PadZeros(QString::number(n, 16), 2);
    return id.toLower();
}

QString CalMediaID(const QString &toc, bool *overflow) { return MediaIdOfFrames(framePieces(toc), overflow); }

qint32 CalAlbumlength(const QString &toc)
{
    const std::vector<qint32> values = framePieces(toc);
    if (values.empty())
        return 0;
    return qint32(qint64(wholeSeconds(values.back())) - wholeSeconds(values.front()));
}

QString CalTracklength(const QString &toc)
{
    const std::vector<qint32> values = framePieces(toc);
    if (values.empty())
        return QString();
    QStringList lengths;
    for (size_t i = 1; i < values.size(); ++i)
        lengths << QString::number((qint64(values[i]) - values[i - 1]) / 75);
    return lengths.join(QLatin1Char(' '));
}

QString SecondsToTimeString(qint16 seconds)
{
    return QString::number(seconds / 60) + QLatin1Char(':')
         + platform::vb::format(seconds % 60, QStringLiteral("00"));
}

} // namespace discinfo
