/*
 * Helpers for the box jacket print tests: summaries of what a recorded drawing holds, test picture
 * files built byte by byte, a placed box page, settings stored from a short string, and a check
 * for red outline pixels. writeSolidPng builds a PNG by hand. Rows filtered with Sub are fed
 * through BitWriter as fixed-code deflate, with runs of zeros sent as copies one byte back, and
 * the zlib stream is wrapped in IHDR, IDAT and IEND chunks, each ending in its CRC-32.
 * writeJpegWithOrientation lets Qt write the JPEG, then inserts an EXIF APP1 segment after the
 * start marker.
 */
#include "ImpressionTestSupport.h"

#include "TestSupport.h"

#include "editors/Uc_JaqCD.h"
#include "editors/Uc_JaqDvd.h"
#include "editors/Uc_JaqSlim.h"
#include "model/Declarations.h"
#include "platform/Settings.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace impressiontest {

QStringList backSummary(const ContenuImage &content, const QString &year, bool turned)
{
    static const QRegularExpression number(QStringLiteral("^\\d{3}$"));
    QStringList out;
    // Only the first text of exactly three digits counts as the track list. Its top is divided by
    // 15 and rounded, so a top of 1500 gives "pistes 100"; other texts that are not the year are
    // left out.
    bool list = false;
    for (const EntreeJournal &e : content.journal) {
        if (e.genre == EntreeJournal::Genre::Photo) {
            out << QStringLiteral("photo %1").arg(e.pixels.width() - 100);
        } else if (e.genre == EntreeJournal::Genre::Texte) {
            if (e.texte == year) {
                out << QStringLiteral("infos");
            } else if (!list && number.match(e.texte).hasMatch()) {
                // A turned back measures from the drawing's right edge to the cell's right side.
                const double top = turned ? content.taille.width() - e.cellule.right() : e.cellule.top();
                out << QStringLiteral("pistes %1").arg(qRound(top / 15));
                list = true;
            }
        }
    }
    return out;
}

std::vector<ContenuImage::Operation> textOperations(const ContenuImage &content)
{
    std::vector<ContenuImage::Operation> out;
    for (const ContenuImage::Operation &op : content.operations) {
        if (op.genre == ContenuImage::Operation::Genre::Texte) {
            out.push_back(op);
        } else if (op.genre == ContenuImage::Operation::Genre::Image && op.contenu) {
            const auto inner = textOperations(*op.contenu);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

namespace {

// Deflate's bit stream: values go in least significant bit first, Huffman
// codes most significant bit first.
class BitWriter {
public:
    explicit BitWriter(QByteArray &out) : m_out(out) {}
    // Packs the low count bits of value, lowest first, into the current byte from its lowest free
    // bit; a byte is appended as soon as it is full.
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1u) << m_used;
            if (++m_used == 8)
                flushByte();
        }
    }
    // Huffman codes go out highest bit first, one bit at a time through bits.
    void code(quint32 code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bits((code >> i) & 1u, 1);
    }
    // Pads the last partial byte with zero bits; it belongs after the end-of-block symbol.
    void finish()
    {
        if (m_used > 0)
            flushByte();
    }

private:
    void flushByte()
    {
        m_out.append(char(m_byte));
        m_byte = 0;
        m_used = 0;
    }
    QByteArray &m_out;
    quint32 m_byte = 0;
    int m_used = 0;
};

// The fixed Huffman codes of deflate (RFC 1951, 3.2.6).
void literal(BitWriter &w, int symbol)
{
    // A byte of 65 goes out as 0x30 + 65 in 8 bits; 256 ends the block, and symbols from 257 up
    // are lengths.
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + symbol - 280, 8);
}

// A copy of `length` bytes (3 to 258) from one byte back.
void repeatPrevious(BitWriter &w, int length)
{
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Walks down from the last base to the largest one not above length, writes that entry's
    // symbol, then the rest in extra[i] bits: length 258 takes the last entry with no extra bits.
    int i = 28;
    while (base[i] > length)
        --i;
    literal(w, 257 + i);
    w.bits(quint32(length - base[i]), extra[i]);
    w.code(0, 5); // distance 1
}

// n zero bytes after a byte that is not zero.
void zeros(BitWriter &w, qint64 n)
{
    // The first zero goes out as a literal so that a zero sits one byte back to copy; the rest go
    // as copies of at most 258.
    if (n <= 0)
        return;
    literal(w, 0);
    --n;
    while (n >= 3) {
        int length = int(std::min<qint64>(n, 258));
        // A copy is at least 3 bytes, so a leftover of 1 or 2 is avoided by taking 3 fewer: with
        // 259 zeros left, 255 and then 4 are copied instead of 258 and then 1.
        if (n - length > 0 && n - length < 3)
            length -= 3;
        repeatPrevious(w, length);
        n -= length;
    }
    // Fewer than 3 left go out as literals.
    while (n-- > 0)
        literal(w, 0);
}

quint32 crc32(const QByteArray &data)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // A table-driven CRC-32, with the table built once; the register starts inverted and the
    // result is inverted back.
    quint32 c = 0xFFFFFFFFu;
    for (char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void bigEndian(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

void chunk(QByteArray &png, const char *type, const QByteArray &data)
{
    // A chunk is its data length, then type and data, then the CRC of type and data only.
    bigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    bigEndian(png, crc32(typed));
}

} // namespace

bool writeSolidPng(const QString &path, QSize size, const QColor &colour)
{
    const quint8 rgb[3] = {quint8(colour.red()), quint8(colour.green()), quint8(colour.blue())};
    // Each row with the "Sub" filter: its first pixel, then differences of 0.
    const qint64 zerosPerRow = qint64(size.width()) * 3 - 3;
    QByteArray stream;
    // Two zlib header bytes come first; the Adler-32 of the raw rows follows the deflate data,
    // high half first.
    stream.append(char(0x78)).append(char(0x01));
    BitWriter w(stream);
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    // a and b are the two Adler-32 sums, kept modulo 65521 after each step.
    quint64 a = 1, b = 0; // Adler-32 of the rows
    auto adler = [&](quint8 byte) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    };
    for (int y = 0; y < size.height(); ++y) {
        for (quint8 byte : {quint8(1), rgb[0], rgb[1], rgb[2]}) {
            literal(w, byte);
            adler(byte);
        }
        zeros(w, zerosPerRow);
        // A zero byte leaves a unchanged and adds a to b, so a run of n zeros adds n × a to b in
        // one step instead of n.
        b = (b + quint64(zerosPerRow % 65521) * a) % 65521;
    }
    literal(w, 256);
    w.finish();
    bigEndian(stream, quint32((b << 16) | a));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    bigEndian(header, quint32(size.width()));
    bigEndian(header, quint32(size.height()));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", stream);
    chunk(png, "IEND", QByteArray());
    QFile file(path);
    // Returns true only if the file opens, takes every byte and flushes.
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush();
}

bool writeJpegWithOrientation(const QString &path, const QImage &image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // Qt writes the picture first; the EXIF segment is spliced in afterwards.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPG", 95))
        return false;
    // An APP1 block holding only the orientation tag (big-endian TIFF), right
    // after the start marker.
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    const char entry[] = {0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, char(orientation >> 8), char(orientation & 0xff),
                          0, 0, 0, 0, 0, 0};
    tiff.append(entry, sizeof entry);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment;
    // The APP1 marker, then the segment length, which counts its own two bytes plus the payload.
    bigEndian(segment, 0xFFE10000u | quint32(payload.size() + 2));
    // Offset 2 is right after the start-of-image marker.
    jpeg.insert(2, segment + payload);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() && file.flush();
}

std::unique_ptr<BoxPage> pageBoitePlacee(int kind)
{
    std::unique_ptr<BoxPage> page;
    // Any kind other than CD or DVD gets the slim page.
    if (kind == JaquetteCD)
        page = std::make_unique<Uc_JaqCD>();
    else if (kind == JaquetteDvd)
        page = std::make_unique<Uc_JaqDvd>();
    else
        page = std::make_unique<Uc_JaqSlim>();
    // Every kind is placed in the same 877 × 643 rectangle.
    page->placerEnPixels(QRect(0, 0, 877, 643));
    return page;
}

void storeSettings(const QString &section, const QString &settings)
{
    // Empty pairs from doubled or trailing semicolons are skipped. A key is what comes before the
    // first =, and its value is everything after it, so a value may hold = and a pair without =
    // stores an empty value.
    for (const QString &pair : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platform::SaveSetting(section, pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
}

bool redNear(const QImage &page, int x, int y, bool across)
{
    // Checks five pixels along one axis, from two before the point to two after it; the first
    // strong red, high red with low green and blue, is enough.
    for (int d = -2; d <= 2; ++d) {
        const QColor c = page.pixelColor(across ? x + d : x, across ? y : y + d);
        if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
            return true;
    }
    return false;
}

QImage keepPdf(const QString &pdf, const QString &name)
{
    const QString base = testsupport::outputFolder() + QLatin1Char('/') + name;
    // The old copy goes first because QFile::copy does not overwrite.
    QFile::remove(base + QStringLiteral(".pdf"));
    if (!QFile::copy(pdf, base + QStringLiteral(".pdf")))
        return {};
    // Without pdftoppm the PDF is still kept, but no picture comes back.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return {};
    // -singlefile makes pdftoppm write base.png without a page number, which is the file the next
    // line reads.
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), base + QStringLiteral(".pdf"), base})
        != 0)
        return {};
    return QImage(base + QStringLiteral(".png"));
}

} // namespace impressiontest
