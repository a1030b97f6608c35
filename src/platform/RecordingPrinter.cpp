/*
 * Records what is printed instead of sending it to paper, so the pages can be inspected or drawn
 * to an image afterwards. Each drawing call appends an Operation to the current Document and marks
 * that document open. endDocument() closes it with its outcome, files it in m_documents and starts
 * the next document with the same orientation and quality. render() replays the open document, or
 * the last finished one, through the same printpaint functions, with coordinates in twips scaled
 * to the requested resolution. clear() drops everything recorded, including a pending failure
 * reason.
 */
#include "RecordingPrinter.h"

#include <QPainter>

#include <cmath>

namespace platform {

using twips::dotsPerMetre;

// The page size is in twips and given upright; pageWidth() and pageHeight() swap its sides for
// orientation 2.
RecordingPrinter::RecordingPrinter(QSizeF pageSize) : m_pageSize(pageSize) {}

void RecordingPrinter::clear()
{
    m_current = Document();
    m_open = false;
    m_documents.clear();
    m_failReason.clear();
}

double RecordingPrinter::pageWidth() const
{
    return m_current.orientation == 2 ? m_pageSize.height() : m_pageSize.width();
}

double RecordingPrinter::pageHeight() const
{
    return m_current.orientation == 2 ? m_pageSize.width() : m_pageSize.height();
}

void RecordingPrinter::add(Operation op)
{
    // The first operation opens the document; until then endDocument() records nothing.
    m_open = true;
    m_current.operations.push_back(std::move(op));
}

void RecordingPrinter::drawLine(const QLineF &line, const QColor &colour)
{
    Operation op;
    op.kind = Operation::Kind::Line;
    op.line = line;
    op.colour = colour;
    add(std::move(op));
}

void RecordingPrinter::fillBox(const QRectF &box, const QColor &colour)
{
    Operation op;
    op.kind = Operation::Kind::Box;
    op.rect = box;
    op.colour = colour;
    add(std::move(op));
}

void RecordingPrinter::fillTiled(const QRectF &area, const QImage &tile, const QSizeF &tileSize)
{
    Operation op;
    op.kind = Operation::Kind::Tiles;
    op.rect = area;
    op.tile = tile;
    op.tileSize = tileSize;
    add(std::move(op));
}

void RecordingPrinter::drawPicture(const QRectF &target, std::shared_ptr<const PrintDrawing> drawing,
                                   const QRectF &source)
{
    // A null drawing is dropped without opening the document.
    if (!drawing)
        return;
    Operation op;
    op.kind = Operation::Kind::Picture;
    op.rect = target;
    op.source = source;
    op.pixelSize = drawing->pixelSize();
    op.log = drawing->log();
    // Replay it once on a device of one unit per twip, only to learn what
    // reaches the paper (photo resolutions, text cells).
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(dotsPerMetre(twips::kPerInch));
    probe.setDotsPerMeterY(dotsPerMetre(twips::kPerInch));
    {
        QPainter p(&probe);
        printpaint::picture(p, target, *drawing, source, &op.report);
    }
    op.drawing = std::move(drawing);
    add(std::move(op));
}

PrintOutcome RecordingPrinter::endDocument()
{
    PrintOutcome out;
    // A document with no operations gives a default outcome and is not added to m_documents.
    if (!m_open) {
        m_current.operations.clear();
        return out;
    }
    out.output = name();
    // A stored failure reason applies to this document only and is cleared once used.
    if (!m_failReason.isEmpty()) {
        out.status = PrintOutcome::Status::Failed;
        out.reason = m_failReason;
        m_failReason.clear();
    } else {
        out.status = PrintOutcome::Status::Done;
    }
    m_current.outcome = out;
    m_documents.push_back(std::move(m_current));
    const Document &last = m_documents.back();
    // The next document starts empty but keeps the orientation and quality of the one just ended.
    m_current = Document();
    m_current.orientation = last.orientation;
    m_current.quality = last.quality;
    m_open = false;
    return out;
}

QImage RecordingPrinter::render(double dpi) const
{
    // While a document is open, or before any has ended, the current operations and page are
    // drawn. Otherwise the last finished document is drawn, with the page turned to match its own
    // orientation.
    const auto &ops = (m_open || m_documents.empty()) ? m_current.operations : m_documents.back().operations;
    const QSizeF page = m_open || m_documents.empty() ? QSizeF(pageWidth(), pageHeight())
                        : (m_documents.back().orientation == 2 ? m_pageSize.transposed() : m_pageSize);
    return render(ops, page, dpi);
}

QImage RecordingPrinter::render(const std::vector<Operation> &operations, QSizeF pageSize, double dpi)
{
    const double scale = dpi / twips::kPerInch;
    // Example: an A4 page of 11906 × 16838 twips at 96 dpi scales by 96 / 1440 and gives a 794 ×
    // 1123 image; each side is at least one pixel.
    QImage image(std::max(1, int(std::ceil(pageSize.width() * scale))),
                 std::max(1, int(std::ceil(pageSize.height() * scale))), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre(dpi));
    image.setDotsPerMeterY(dotsPerMetre(dpi));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Scaling the painter lets every operation be replayed in the twips it was recorded in.
    p.scale(scale, scale);
    for (const Operation &op : operations) {
        switch (op.kind) {
        case Operation::Kind::Line:
            printpaint::line(p, op.line, op.colour);
            break;
        case Operation::Kind::Box:
            printpaint::box(p, op.rect, op.colour);
            break;
        case Operation::Kind::Tiles:
            printpaint::tiled(p, op.rect, op.tile, op.tileSize);
            break;
        case Operation::Kind::Picture:
            // No report is collected here; drawPicture() already filled it in when the operation
            // was recorded.
            printpaint::picture(p, op.rect, *op.drawing, op.source, nullptr);
            break;
        }
    }
    return image;
}

} // namespace platform
