/*
 * Builds a QImage from the frames a scanner sends. beginFrame checks a frame's parameters, append
 * buffers its raw lines up to a byte cap, and endFrame unpacks the buffered samples to 8 bits in
 * the image. A Gray or Rgb frame makes a picture by itself; Red, Green and Blue passes each fill
 * one channel of a shared RGB888 image, sized by the first pass. The picture is complete once a
 * frame marked lastFrame ends, and the next beginFrame then starts a fresh one.
 */
#include "ScanImage.h"

#include "Twips.h"

#include <QtEndian>

#include <cstring>

namespace platform::scan {

namespace {

int channelsOf(FrameKind kind) { return kind == FrameKind::Rgb ? 3 : 1; }

// Bytes a line needs for its pixels.
qint64 neededBytes(const FrameParameters &p)
{
    // Rounded up to whole bytes: 100 RGB pixels at 1 bit need (300 + 7) / 8 = 38 bytes, and at 16
    // bits 600 bytes.
    return (qint64(p.pixelsPerLine) * channelsOf(p.kind) * p.depth + 7) / 8;
}

// One sample of a line, scaled to 0..255. Sample index counts channels
// (pixel x, channel c of n: x * n + c).
inline uchar sampleAt(const uchar *line, qint64 index, int depth, bool lineArt)
{
    switch (depth) {
    case 1: {
        // Bits are taken most significant first: sample 9 is bit 6 of byte 1.
        const bool bit = (line[index >> 3] >> (7 - (index & 7))) & 1;
        // Line art: a set bit is black; colour bits are intensities.
        return lineArt ? (bit ? 0 : 255) : (bit ? 255 : 0);
    }
    case 16: {
        // The 16-bit sample is read in the host's byte order, and only its high byte is kept.
        quint16 v;
        std::memcpy(&v, line + index * 2, 2);
        return uchar(v >> 8);
    }
    default:
        return line[index];
    }
}

} // namespace

void ImageAssembler::setResolution(int dotsPerInch)
{
    m_dpi = dotsPerInch;
    // Also applied when endFrame creates the image, so the resolution may be set before or after
    // the first frame.
    appliquerResolution();
}

void ImageAssembler::appliquerResolution()
{
    if (m_dpi <= 0 || m_image.isNull())
        return;
    m_image.setDotsPerMeterX(twips::dotsPerMetre(m_dpi));
    m_image.setDotsPerMeterY(twips::dotsPerMetre(m_dpi));
}

qint64 ImageAssembler::expectedBytes() const
{
    // A frame of unknown length (lines -1) expects nothing; 38 bytes a line over 100 lines expects
    // 3800.
    if (!m_inFrame || m_frame.lines < 0)
        return 0;
    return qint64(m_frame.bytesPerLine) * m_frame.lines;
}

bool ImageAssembler::beginFrame(const FrameParameters &p, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Cleared first so that a refused frame leaves no frame open and append refuses data.
    m_inFrame = false;
    if (m_complete) {
        // The previous picture is finished: this frame starts a new one.
        m_image = QImage();
        m_complete = false;
    }
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return fail(QStringLiteral("Profondeur de %1 bits non prise en charge.").arg(p.depth));
    // A line count of -1 means unknown and is accepted; 0 and anything below -1 are refused.
    if (p.pixelsPerLine <= 0 || p.bytesPerLine <= 0 || p.lines < -1 || p.lines == 0)
        return fail(QStringLiteral("Le scanner annonce une image vide."));
    if (p.bytesPerLine < neededBytes(p))
        return fail(QStringLiteral("Le scanner annonce des lignes trop courtes."));
    // Only a known size can be checked here; a frame of unknown length is held to the cap by
    // append.
    if (p.lines > 0 && qint64(p.bytesPerLine) * p.lines > m_cap)
        return fail(QStringLiteral("L'image annoncée est trop grande."));
    const bool single = p.kind == FrameKind::Red || p.kind == FrameKind::Green || p.kind == FrameKind::Blue;
    // A colour pass added to an existing picture must match the RGB888 image of the earlier passes
    // in width.
    if (single && !m_image.isNull()
        && (m_image.format() != QImage::Format_RGB888 || m_image.width() != p.pixelsPerLine))
        return fail(QStringLiteral("Les passes du scanner n'ont pas la même largeur."));
    if (!single && !m_image.isNull())
        m_image = QImage(); // a new picture
    m_frame = p;
    m_data.clear();
    if (p.lines > 0)
        m_data.reserve(qsizetype(qint64(p.bytesPerLine) * p.lines));
    m_inFrame = true;
    m_complete = false;
    return true;
}

bool ImageAssembler::append(const char *data, qsizetype size)
{
    // Outside a frame the answer is false; an empty chunk inside a frame is accepted.
    if (!m_inFrame || size <= 0)
        return m_inFrame;
    const qint64 room = m_cap - m_data.size();
    if (room <= 0)
        return false;
    // Data beyond the cap is cut. With a cap of 1000, 990 bytes held and 20 offered, 10 are kept
    // and false is returned.
    m_data.append(data, qsizetype(std::min<qint64>(room, size)));
    return qint64(size) <= room;
}

bool ImageAssembler::endFrame(QString *error)
{
    if (!m_inFrame) {
        if (error)
            *error = QStringLiteral("Aucune passe en cours.");
        return false;
    }
    m_inFrame = false;
    const FrameParameters &p = m_frame;
    // With an unknown length the row count comes from the data, and a partial last line is
    // dropped.
    qint64 rows = p.lines > 0 ? p.lines : m_data.size() / p.bytesPerLine;
    if (rows <= 0) {
        if (error)
            *error = QStringLiteral("Le scanner n'a envoyé aucune ligne.");
        return false;
    }
    const bool single = p.kind == FrameKind::Red || p.kind == FrameKind::Green || p.kind == FrameKind::Blue;
    if (single && !m_image.isNull())
        rows = m_image.height(); // later passes follow the first one's height
    if (m_image.isNull()) {
        const QImage::Format format = p.kind == FrameKind::Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
        m_image = QImage(p.pixelsPerLine, int(std::min<qint64>(rows, 1 << 20)), format);
        if (m_image.isNull()) {
            if (error)
                *error = QStringLiteral("Mémoire insuffisante pour l'image.");
            return false;
        }
        // Filled white so rows the scanner never sent stay white, and colour channels not yet
        // passed stay at 255.
        m_image.fill(Qt::white);
        appliquerResolution();
    }
    const int channels = channelsOf(p.kind);
    const int offset = p.kind == FrameKind::Green ? 1 : p.kind == FrameKind::Blue ? 2 : 0;
    const bool lineArt = p.kind == FrameKind::Gray;
    const qint64 available = m_data.size() / p.bytesPerLine;
    // When fewer lines arrived than the image has rows, only those rows are written.
    const int height = int(std::min<qint64>(m_image.height(), available));
    const auto *raw = reinterpret_cast<const uchar *>(m_data.constData());
    for (int y = 0; y < height; ++y) {
        const uchar *line = raw + qint64(y) * p.bytesPerLine;
        uchar *out = m_image.scanLine(y);
        if (p.kind == FrameKind::Gray) {
            for (int x = 0; x < p.pixelsPerLine; ++x)
                out[x] = sampleAt(line, x, p.depth, lineArt);
        } else if (p.kind == FrameKind::Rgb) {
            for (qint64 i = 0; i < qint64(p.pixelsPerLine) * channels; ++i)
                out[i] = sampleAt(line, i, p.depth, false);
        } else {
            for (int x = 0; x < p.pixelsPerLine; ++x)
                out[x * 3 + offset] = sampleAt(line, x, p.depth, false);
        }
    }
    m_data = QByteArray();
    // Drives beginFrame: a complete picture is dropped when the next frame begins.
    m_complete = p.lastFrame;
    return true;
}

} // namespace platform::scan
