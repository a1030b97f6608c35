/*
 * Holds the parts shared by every printer: turning painter rectangles into paper twips through the
 * device's logical dpi, scaling photos down to the print density cap, the process-wide choice of
 * printer, and the painting helpers that printers call on a painter whose units are twips.
 * currentPrinter answers the installed printer, or else one system printer made on first use; a
 * state reset puts the system printer back.
 */
#include "Printer.h"

#include "SystemPrinter.h"
#include "platform/ProcessState.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <QBrush>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace platform {

PrintDrawing::~PrintDrawing() = default;
Printer::~Printer() = default;

QSize PrintDrawing::pixelSize() const
{
    const QSizeF s = size();
    return QSize(twips::toPixelsRounded(s.width()), twips::toPixelsRounded(s.height()));
}

QImage imageForPrint(const QImage &source, QSizeF printedTwips)
{
    if (source.isNull() || printedTwips.width() <= 0 || printedTwips.height() <= 0)
        return source;
    // The pixel cap per edge is the printed twips times 600 over 1440, rounded up: a photo printed
    // 2880 twips (2 inches) wide keeps up to 1200 pixels.
    const double maxW = std::ceil(printedTwips.width() * kMaxPrintDpi / twips::kPerInch);
    const double maxH = std::ceil(printedTwips.height() * kMaxPrintDpi / twips::kPerInch);
    if (source.width() <= maxW && source.height() <= maxH)
        return source;
    // Each edge is capped on its own, so the proportions follow the printed box; max keeps at
    // least one pixel and min never enlarges an edge already within its cap.
    const QSize target(int(std::min<double>(source.width(), std::max(1.0, maxW))),
                       int(std::min<double>(source.height(), std::max(1.0, maxH))));
    return source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {
QPointF deviceDpi(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // With no device, or a device reporting no dpi, 1440 is used, so one device unit counts as one
    // twip.
    const double dpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : twips::kPerInch;
    const double dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : twips::kPerInch;
    return QPointF(dpiX, dpiY);
}
} // namespace

QSizeF printedSize(const QPainter &painter, const QRectF &rect)
{
    const QPointF dpi = deviceDpi(painter);
    const QTransform &t = painter.transform();
    const QPointF o = t.map(rect.topLeft());
    const QPointF w = t.map(rect.topRight()) - o;
    const QPointF h = t.map(rect.bottomLeft()) - o;
    // Each axis is turned into twips by its own dpi before the length is taken, so a turned edge
    // keeps its full length.
    auto len = [&](QPointF v) {
        return std::hypot(v.x() * twips::kPerInch / dpi.x(), v.y() * twips::kPerInch / dpi.y());
    };
    return QSizeF(len(w), len(h));
}

QRectF printedRect(const QPainter &painter, const QRectF &rect)
{
    const QPointF dpi = deviceDpi(painter);
    // mapRect gives the bounding box of the mapped rectangle; each axis is then scaled from device
    // units to twips.
    const QRectF d = painter.transform().mapRect(rect);
    const double sx = twips::kPerInch / dpi.x(), sy = twips::kPerInch / dpi.y();
    return QRectF(d.x() * sx, d.y() * sy, d.width() * sx, d.height() * sy);
}

namespace {
Printer *g_installed = nullptr;
}

Printer &currentPrinter()
{
    if (g_installed)
        return *g_installed;
    // Made only when first needed with no printer installed, and kept for the rest of the process.
    static SystemPrinter systemPrinter;
    return systemPrinter;
}

void setCurrentPrinter(Printer *printer) { g_installed = printer; }

// A fresh start prints on the system printer.
AMBRELO_STATE_RESET([] { g_installed = nullptr; });

namespace printpaint {

void line(QPainter &p, const QLineF &l, const QColor &colour)
{
    QPen pen(colour);
    // A cosmetic pen of width 0 stays one device pixel wide at any twip scale.
    pen.setCosmetic(true);
    pen.setWidth(0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.drawLine(l);
    p.restore();
}

void box(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.save();
    QPen pen(colour);
    pen.setCosmetic(true);
    pen.setWidth(0);
    p.setPen(pen);
    p.setBrush(colour);
    p.drawRect(r.normalized());
    p.restore();
}

void tiled(QPainter &p, const QRectF &area, const QImage &tile, const QSizeF &tileSize)
{
    if (tile.isNull() || tileSize.width() <= 0 || tileSize.height() <= 0 || area.isEmpty())
        return;
    QBrush brush(tile);
    // The pattern starts at the area's corner, one tile pixel per
    // tileSize / tile pixels twips.
    QTransform t;
    t.translate(area.left(), area.top());
    // Example: a 16-pixel tile with a tileSize of 240 twips gives 15 twips per tile pixel.
    t.scale(tileSize.width() / tile.width(), tileSize.height() / tile.height());
    brush.setTransform(t);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.fillRect(area, brush);
    p.restore();
}

void picture(QPainter &p, const QRectF &target, const PrintDrawing &drawing, const QRectF &source,
             PrintReport *report)
{
    const QSizeF size = drawing.size();
    const QRectF src = source.isEmpty() ? QRectF(QPointF(0, 0), size) : source;
    if (target.isEmpty() || src.isEmpty())
        return;
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    p.translate(target.topLeft());
    // The painter applies these in reverse: a point is moved by -src.topLeft, then scaled, then
    // moved to target; src 0,0,1000,500 into target 100,100,500,250 puts the drawing's (1000,500)
    // at (600,350).
    p.scale(target.width() / src.width(), target.height() / src.height());
    p.translate(-src.topLeft());
    drawing.paint(p, report);
    p.restore();
}

} // namespace printpaint
} // namespace platform
