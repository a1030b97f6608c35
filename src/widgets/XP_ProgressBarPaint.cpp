// XP_ProgressBar: painting. Every repaint draws the whole control into the
// drawing surface, pixel for pixel without smoothing, then shows it in one copy.
// Coordinates follow the usual raster rules: a rectangle excludes its right and
// bottom edges, a line excludes its end point.
#include "XP_ProgressBar.h"

#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

using platform::vb::rgb;
using platform::vb::roundHalfEven;

namespace {

// These packed colours put red in the low byte, green in the next byte and blue in the third, the
// layout LightenColor decodes.
constexpr quint32 kWhite = rgb(255, 255, 255);
constexpr quint32 kBlack = rgb(0, 0, 0);
constexpr quint32 kSilver = rgb(192, 192, 192);

// Edge kinds: the outer and inner borders of a 3-D edge.
constexpr int kSunkenOuter = 2;
// In drawEdge's bits this is sunken outer (2) plus raised inner (4); kEdgeBump below is raised
// outer (1) plus sunken inner (8).
constexpr int kEdgeEtched = 6;
constexpr int kEdgeBump = 9;

int roundToInt(double v)
{
    return platform::vb::toInt(v);
}

quint32 TranslateColor(quint32 c)
{
    if (c & 0x80000000u)
        return platform::GetSysColor(int(c & 0x7FFFFFFFu));
    return c;
}

// Moves each channel towards 255 by the amount a.
quint32 LightenColor(quint32 c, int a)
{
    // The colour is taken as given, not resolved first, so callers pass a resolved colour.
    const int r = int(c & 255);
    const int g = int((c / 256) % 256);
    const int b = int((c / 65536) % 256);
    // With integer division: a = 100 maps 0 to 100, 128 to 155 × 128 / 255 + 100 = 177, and 255 to
    // 255.
    auto lift = [a](int x) { return std::min(255, ((255 - a) * x) / 255 + a); };
    return quint32(lift(r)) + 256u * quint32(lift(g)) + 65536u * quint32(lift(b));
}

// w is the weight of c1 (255: all c1).
quint32 MixColors(quint32 c1, quint32 c2, int w)
{
    // Both colours are resolved first, so system-colour references mix like plain colours.
    c1 = TranslateColor(c1);
    c2 = TranslateColor(c2);
    auto mix = [w](int x1, int x2) {
        // Example: w = 200 mixing red 255 with black gives 200 × 255 / 255 = 200.
        return std::clamp(roundToInt((255 - w) * double(x2) / 255.0 + double(x1) * w / 255.0), 0, 255);
    };
    using namespace platform::vb;
    return rgb(mix(red(c1), red(c2)), mix(green(c1), green(c2)), mix(blue(c1), blue(c2)));
}

QColor qcolour(quint32 c)
{
    return platform::vb::toQColor(c);
}

// Fills [left, right) × [top, bottom). Edges far outside any surface (from
// extreme percentages) are pulled in first, so the sizes cannot overflow.
void fillBox(QPainter &dc, qint64 left, qint64 top, qint64 right, qint64 bottom, quint32 colour)
{
    // Clamping to ±2^20 keeps each width or height within 2^21, well inside int.
    constexpr qint64 kFar = 1 << 20;
    left = std::clamp(left, -kFar, kFar);
    right = std::clamp(right, -kFar, kFar);
    top = std::clamp(top, -kFar, kFar);
    bottom = std::clamp(bottom, -kFar, kFar);
    if (right > left && bottom > top)
        dc.fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)), qcolour(colour));
}

void setPixel(QPainter &dc, int x, int y, quint32 colour)
{
    dc.fillRect(QRect(x, y, 1, 1), qcolour(colour));
}

// One-pixel line from (x1, y1) up to, but not including, (x2, y2).
void plotLine(QPainter &dc, qint64 x1, qint64 y1, qint64 x2, qint64 y2, quint32 colour)
{
    // A horizontal run drawn leftwards covers x2 + 1 up to x1: (5, 0) to (2, 0) fills columns 3, 4
    // and 5. Equal end points draw nothing.
    if (y1 == y2) {
        if (x2 > x1)
            fillBox(dc, x1, y1, x2, y1 + 1, colour);
        else if (x2 < x1)
            fillBox(dc, x2 + 1, y1, x1 + 1, y1 + 1, colour);
        return;
    }
    if (x1 == x2) {
        if (y2 > y1)
            fillBox(dc, x1, y1, x1 + 1, y2, colour);
        else
            fillBox(dc, x1, y2 + 1, x1 + 1, y1 + 1, colour);
        return;
    }
    // Any other direction: Bresenham steps, the end point left out.
    const qint64 dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const qint64 sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    qint64 err = dx + dy;
    qint64 x = x1, y = y1;
    while (x != x2 || y != y2) {
        setPixel(dc, int(x), int(y), colour);
        const qint64 e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A one-pixel border just inside the rectangle.
void frameBox(QPainter &dc, int left, int top, int right, int bottom, quint32 colour)
{
    // An empty rectangle draws nothing. In one a pixel wide or high the four sides overlap.
    if (right <= left || bottom <= top)
        return;
    fillBox(dc, left, top, right, top + 1, colour);
    fillBox(dc, left, bottom - 1, right, bottom, colour);
    fillBox(dc, left, top, left + 1, bottom, colour);
    fillBox(dc, right - 1, top, right, bottom, colour);
}

// The classic 3-D edge on all four sides of the rectangle, in the fixed
// system colours. Outer border: top and left, then bottom and right; inner
// border one pixel in, its ends kept off the outer corners.
void drawEdge(QPainter &dc, int left, int top, int right, int bottom, int edge)
{
    using namespace platform;
    const quint32 light = GetSysColor(COLOR_3DLIGHT);
    const quint32 dark = GetSysColor(COLOR_3DDKSHADOW);
    const quint32 shadow = GetSysColor(COLOR_BTNSHADOW);
    const quint32 highlight = GetSysColor(COLOR_BTNHIGHLIGHT);

    // Bit 1 raised outer, 2 sunken outer, 4 raised inner, 8 sunken inner; a raised border is light
    // at top and left, a sunken one dark there.
    const bool raisedOuter = edge & 1, sunkenOuter = edge & 2;
    const bool raisedInner = edge & 4, sunkenInner = edge & 8;

    if (raisedOuter || sunkenOuter) {
        const quint32 lt = raisedOuter ? light : shadow;
        const quint32 rb = raisedOuter ? dark : highlight;
        // Because plotLine leaves out its end point, these lines stop at right − 1 and bottom − 1,
        // inside the excluded edges.
        plotLine(dc, left, top, right, top, lt);
        plotLine(dc, left, top, left, bottom, lt);
        plotLine(dc, left, bottom - 1, right, bottom - 1, rb);
        plotLine(dc, right - 1, top, right - 1, bottom, rb);
    }
    if (raisedInner || sunkenInner) {
        const quint32 lt = raisedInner ? highlight : dark;
        const quint32 rb = raisedInner ? shadow : light;
        plotLine(dc, left + 1, top + 1, right - 1, top + 1, lt);
        plotLine(dc, left + 1, top + 1, left + 1, bottom - 1, lt);
        plotLine(dc, left + 1, bottom - 2, right - 1, bottom - 2, rb);
        plotLine(dc, right - 2, top + 1, right - 2, bottom - 1, rb);
    }
}

// The 8 × 8 hatch patterns, one byte a row, the leftmost pixel in the high bit:
// horizontal, vertical, falling diagonal, rising diagonal, cross, diagonal cross.
constexpr unsigned char kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xff, 0x08},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

} // namespace

// ---- public drawing members -------------------------------------------------------

void XP_ProgressBar::DrawLine(int x1, int y1, int x2, int y2, QPainter &dc, quint32 colour)
{
    // Resolved here so that callers can pass system-colour references.
    plotLine(dc, x1, y1, x2, y2, TranslateColor(colour));
}

void XP_ProgressBar::DrawGradient(quint32 &colour1, quint32 &colour2, int x1, int y1, int x2, int y2,
                                  QPainter &dc, bool &horizontal)
{
    // These write-backs reach the caller only through DrawGradient; gradient() passes copies, so
    // its callers' colours stay unchanged.
    colour1 = TranslateColor(colour1);
    colour2 = TranslateColor(colour2);
    const float r1 = float(colour1 & 255), g1 = float((colour1 / 256) & 255),
                b1 = float((colour1 & 0xFF0000) / 65536);
    const float r2 = float(colour2 & 255), g2 = float((colour2 / 256) & 255),
                b2 = float((colour2 & 0xFF0000) / 65536);
    // n is a count of steps, not an end coordinate: horizontal with x1 = 2 and x2 = 50 draws
    // columns 2 to 52, each running from y1 down to y2.
    const int n = horizontal ? x2 : y2;
    // With no steps the ramp is its first colour alone.
    float dr = 0, dg = 0, db = 0;
    if (n != 0) {
        // Line i gets colour1 + i × step, so line n lands on colour2: red from 0 to 100 over n = 4
        // gives 0, 25, 50, 75, 100.
        dr = (r2 - r1) / float(n);
        dg = (g2 - g1) / float(n);
        db = (b2 - b1) / float(n);
    }
    // Lines that fall outside the surface are left out: they change nothing
    // and, with extreme percentages, could number in the millions.
    const QPaintDevice *surface = dc.device();
    const qint64 start = horizontal ? x1 : y1;
    // Without a device, the limit is chosen so that last comes out as n and nothing is cut.
    const qint64 limit = surface ? (horizontal ? surface->width() : surface->height()) : qint64(n) + 1 + start;
    const qint64 first = std::max<qint64>(0, -start);
    const qint64 last = std::min<qint64>(n, limit - 1 - start);
    for (qint64 j = first; j <= last; ++j) {
        const int i = int(j);
        auto channel = [i](float start, float step) {
            return std::clamp(roundToInt(double(start) + double(step) * i), 0, 255);
        };
        const quint32 c = rgb(channel(r1, dr), channel(g1, dg), channel(b1, db));
        if (horizontal)
            DrawLine(x1 + i, y1, x1 + i, y2, dc, c);
        else
            DrawLine(x1, y1 + i, x2, y1 + i, dc, c);
    }
}

void XP_ProgressBar::pDraw(QPainter &dc, int sourceX, int sourceY, int width, int height, int destX,
                           int destY)
{
    if (m_backBuffer.isNull())
        return;
    // DrawProgressBar passes the control's size. Since the buffer never shrinks, this copies only
    // the part the control covers.
    if (width <= 0)
        width = m_bufferWidth;
    if (height <= 0)
        height = m_bufferHeight;
    dc.drawImage(QPoint(destX, destY), m_backBuffer, QRect(sourceX, sourceY, width, height));
}

void XP_ProgressBar::gradient(quint32 colour1, quint32 colour2, int x1, int y1, int x2, int y2,
                              QPainter &dc, bool horizontal)
{
    // Passing copies keeps DrawGradient's resolved write-back and its reference to horizontal away
    // from this caller's arguments.
    DrawGradient(colour1, colour2, x1, y1, x2, y2, dc, horizontal);
}

// ---- the repaint ------------------------------------------------------------------

void XP_ProgressBar::DrawProgressBar()
{
    // Only the upper end is capped; a negative percentage is painted as it is.
    if (m_percentage > 100)
        m_percentage = 100;

    if (m_drawingOnBuffer && !m_backBuffer.isNull()) {
        {
            QPainter dc(&m_backBuffer);
            paintInto(dc, m_bufferState);
        }
        if (m_buffered) {
            if (m_ownDc)
                pDraw(*m_ownDc, 0, 0, width(), height(), 0, 0);
            else
                update();
        }
    } else if (m_ownDc) {
        // Without a back buffer the bar is drawn straight onto the control.
        paintInto(*m_ownDc, m_ownState);
    } else {
        update();
    }
}

void XP_ProgressBar::paintInto(QPainter &dc, SurfaceState &state)
{
    dc.setRenderHint(QPainter::Antialiasing, false);
    // A cleared window pointer falls back to the control, so the client box is never taken from a
    // deleted widget.
    QWidget *window = m_window ? m_window.data() : this;
    // Set on each repaint, before any Paint method reads it.
    m_client = {0, 0, window->width(), window->height()};
    const Box &c = m_client;

    // Every look starts from a full background, black for Dark and white for the others, so
    // nothing of the previous frame survives.
    fillBox(dc, c.left, c.top, c.right, c.bottom, m_style == Dark ? kBlack : kWhite);

    switch (m_style) {
    case Flat:
        PaintFlat(dc);
        break;
    case Etched:
        PaintEtched(dc);
        break;
    case Gradient:
        PaintGradient(dc);
        break;
    case Dark:
        PaintDark(dc);
        break;
    case Hatched:
        PaintHatched(dc, state);
        break;
    case Picture:
        PaintPicture(dc);
        break;
    case Glass:
        PaintGlass(dc);
        break;
    // Blocks, Smooth, Searching and any unknown value take this path; only Blocks cuts gaps into
    // the fill.
    default:
        LayoutBlocks();
        PaintBlockBody(dc);
        if (m_style == Blocks)
            PaintBlockGaps(dc);
        PaintRoundFrame(dc);
        break;
    }

    // Drawn last, so the text lies above the fill and frame.
    DrawBarText(dc, state);
}

// ---- looks 3 to 9 -----------------------------------------------------------------

void XP_ProgressBar::PaintFlat(QPainter &dc)
{
    const Box &c = m_client;
    frameBox(dc, c.left, c.top, c.right, c.bottom, LightenColor(m_colour, 100));
    // Example: width 200 at 50 % gives a fill from (1, 1) to column 100, one row short of the
    // bottom.
    m_fill = {1, 1, roundToInt(c.left + m_percentage / 100.0 * (c.right - c.left)), c.bottom - 1};
    fillBox(dc, m_fill.left, m_fill.top, m_fill.right, m_fill.bottom,
            TranslateColor(LightenColor(m_colour, 180)));
}

void XP_ProgressBar::PaintEtched(QPainter &dc)
{
    const Box &c = m_client;
    drawEdge(dc, c.left, c.top, c.right, c.bottom, kEdgeEtched);
    // x is used as the gradient's column count from column 2: width 104 at 50 % gives x = 50,
    // columns 2 to 52.
    const int x = roundToInt(c.left + m_percentage / 100.0 * (c.right - c.left - 4));
    gradient(LightenColor(m_colour, 140), LightenColor(m_colour, 200), 2, 2, x, c.bottom - 3, dc, true);
}

void XP_ProgressBar::PaintGradient(QPainter &dc)
{
    const Box &c = m_client;
    frameBox(dc, c.left, c.top, c.right, c.bottom, LightenColor(m_colour, 10));
    // Dividing by 101 keeps a full bar inside the width: width 202 at 100 % gives x = 200.
    const int x = roundToInt(c.left + m_percentage / 101.0 * (c.right - c.left));
    m_fill.right = x;
    // Vertical ramps: n = bottom − 5 rows from row 2, each row from column 2 to right − 2; the
    // second covers the filled part from row 3.
    gradient(m_colour, LightenColor(m_colour, 100), 2, 2, c.right - 2, c.bottom - 5, dc, false);
    gradient(LightenColor(m_colour, 250), m_colour, 3, 3, x, c.bottom - 6, dc, false);
    DrawLine(x, 2, x, c.bottom - 2, dc, LightenColor(m_colour, 25));
}

void XP_ProgressBar::PaintDark(QPainter &dc)
{
    const Box &c = m_client;
    frameBox(dc, c.left, c.top, c.right, c.bottom, MixColors(m_colour, kBlack, 200));
    // Two identical colours make the ramp a solid fill of x columns from column 2, each down to
    // bottom − 2.
    const quint32 d = LightenColor(MixColors(m_colour, kBlack, 100), 10);
    const int x = roundToInt(c.left + m_percentage / 100.0 * (c.right - c.left - 5));
    gradient(d, d, 2, 2, x, c.bottom - 2, dc, true);
}

void XP_ProgressBar::PaintHatched(QPainter &dc, SurfaceState &state)
{
    const Box &c = m_client;
    drawEdge(dc, c.left, c.top, c.right, c.bottom, kEdgeBump);
    m_fill = {2, 2, roundToInt(c.left + m_percentage / 101.0 * (c.right - c.left)), c.bottom - 2};
    // The hatch style is taken as a 16-bit value; only the six known styles
    // make a brush, any other fills nothing.
    const int style = qint16(m_hatchStyle & 0xFFFF);
    // Stored in the surface state even when nothing is filled, so the colour carries over to later
    // repaints.
    state.backgroundColour = LightenColor(m_colour, 140);
    if (style < 0 || style > 5)
        return;
    if (m_fill.right <= m_fill.left || m_fill.bottom <= m_fill.top)
        return;

    // The pattern is anchored at the surface origin. Its gaps show the
    // background colour while the background mode is opaque and stay as they
    // are once a text pass has made it transparent.
    QImage tile(8, 8, QImage::Format_ARGB32);
    const QColor fore = qcolour(TranslateColor(m_colour));
    const QColor back = state.transparentBackground ? QColor(Qt::transparent)
                                                    : qcolour(state.backgroundColour);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixelColor(x, y, (kHatches[style][y] & (0x80 >> x)) ? fore : back);
    dc.save();
    // Anchoring at 0, 0 lines the pattern up with the surface, whatever column the fill starts at.
    dc.setBrushOrigin(0, 0);
    dc.fillRect(QRect(m_fill.left, m_fill.top, m_fill.right - m_fill.left, m_fill.bottom - m_fill.top),
                QBrush(tile));
    dc.restore();
}

void XP_ProgressBar::PaintPicture(QPainter &dc)
{
    const Box &c = m_client;
    drawEdge(dc, c.left, c.top, c.right, c.bottom, kSunkenOuter);
    // Without a picture only the sunken edge is drawn.
    if (m_picture.isNull())
        return;
    const int x = roundToInt(c.left + m_percentage / 101.0 * (c.right - c.left));
    m_fill.right = x;
    // The block at (2, 2) of width x and height B − 4, tiled with the picture
    // from the surface origin.
    const int left = std::min(2, 2 + x), right = std::max(2, 2 + x);
    const int top = std::min(2, c.bottom - 2), bottom = std::max(2, c.bottom - 2);
    if (right <= left || bottom <= top)
        return;
    // Converting to RGB32 drops the picture's alpha, so the tiles paint opaque.
    const QImage pattern = m_picture.convertToFormat(QImage::Format_RGB32);
    dc.save();
    dc.setBrushOrigin(0, 0);
    dc.fillRect(QRect(left, top, right - left, bottom - top), QBrush(pattern));
    dc.restore();
}

void XP_ProgressBar::PaintGlass(QPainter &dc)
{
    const Box &c = m_client;
    const int x = roundToInt(c.left + m_percentage / 100.0 * (c.right - c.left - 4));
    m_fill.right = x;
    // h is about half the height less three and splits the bar into a top half and a bottom half.
    const int h = roundToInt((c.bottom - 3) / 2.0);
    // Ramps with horizontal false run rows: white to silver over h rows from row 2, then solid
    // silver over h rows from row h, which overpaints the overlap. The fill repeats this in the
    // chosen colour up to column x.
    gradient(kWhite, kSilver, 2, 2, c.right - 3, h, dc, false);
    gradient(kSilver, kSilver, 2, h, c.right - 3, h, dc, false);
    gradient(LightenColor(m_colour, 150), MixColors(m_colour, kBlack, 180), 2, 2, x, h, dc, false);
    gradient(MixColors(m_colour, kBlack, 190), m_colour, 2, h, x, h, dc, false);
    PaintRoundFrame(dc);
}

// ---- block looks 0, 1 and 2 ---------------------------------------------------------

void XP_ProgressBar::LayoutBlocks()
{
    const Box &c = m_client;
    // Blocks uses 6-pixel blocks with 2-pixel gaps, a grid of 8; every other block look has a grid
    // of 2.
    m_blockWidth = m_style == Blocks ? 6 : 0;
    m_gapWidth = 2;
    const int grid = m_blockWidth + m_gapWidth;
    const int lw = c.left + 3;
    m_fill = {lw, c.top, c.right, c.bottom};
    // Dividing by 98 lets the fill reach the right edge a little before 100 %. A negative
    // percentage is treated as 0.
    m_fillFraction = m_percentage / 98.0;
    if (m_fillFraction < 0)
        m_fillFraction = 0;
    if (m_orientation == 0) {
        const int x = roundToInt((c.right - lw) * m_fillFraction + lw);
        // Snapped down to the grid counted from lw. Width 100, Blocks, 50 %: x = round(97 × 0.5102
        // + 3) = 52, and (52 − 3) % 8 = 1 gives 51.
        m_fill.right = x - ((x - lw) % grid);
        if (m_fill.right < lw)
            m_fill.right = lw;
    } else {
        m_fillFraction = 1 - m_fillFraction;
        const int y = roundToInt((c.bottom - c.top) * m_fillFraction + c.top);
        // y − bottom is zero or negative, and C++ % keeps its sign, so top moves down to a
        // multiple of the grid above the bottom: bottom 100, y 47, grid 8 gives 47 + 5 = 52.
        m_fill.top = y - ((y - c.bottom) % grid);
        if (m_fill.top > c.bottom)
            m_fill.top = c.bottom;
    }
}

void XP_ProgressBar::PaintBlockBody(QPainter &dc)
{
    const Box &c = m_client;
    if (m_orientation == 0) {
        // A fill ending before column 15 is drawn to 12, so a low or empty value still shows a
        // short piece.
        if (m_fill.right < 15)
            m_fill.right = 12;
        // Near the right edge the body stops 4 pixels short of the fill end.
        const int e = m_fill.right + 4 > c.right ? m_fill.right - 4 : m_fill.right;
        if (m_style == Searching) {
            for (int i = 0; i < 3; ++i) {
                // Three segments of 9 columns, 12 apart and lighter by 40 each, shifted left by
                // (100 − percentage) % of 45 pixels: fill end 80 at 100 % gives starts 80, 92 and
                // 104.
                const int x = roundToInt(m_fill.right + (m_gapWidth + 10) * i
                                         - (100.0 - m_percentage) / 100.0 * 45);
                gradient(LightenColor(m_colour, 220 - 40 * i), LightenColor(m_colour, 200 - 40 * i), x, 3, 9,
                         c.bottom - 2, dc, true);
            }
        } else {
            // Three bands: a 6-row ramp from row 3, a solid middle from row 8 to bottom − 8, then
            // a ramp of 6 rows from bottom − 10 back to the lighter colour.
            gradient(LightenColor(m_colour, 150), m_colour, 4, 3, e, 6, dc, false);
            fillBox(dc, 4, 8, e, c.bottom - 8, TranslateColor(m_colour));
            gradient(m_colour, LightenColor(m_colour, 150), 4, c.bottom - 10, e, 6, dc, false);
        }
    } else {
        if (m_style == Searching) {
            for (int i = 0; i < 3; ++i) {
                const int t = m_fill.top + (m_gapWidth + 10) * i;
                // With horizontal false and y2 = 9, each segment is 9 rows from t. Each row runs
                // leftwards from right − 2 to 2, so it covers columns 3 to right − 2.
                gradient(LightenColor(m_colour, 220 - 40 * i), LightenColor(m_colour, 200 - 40 * i), c.right - 2,
                         t, 2, 9, dc, false);
            }
        } else {
            // With horizontal true, x2 = 4 is a count, so each ramp is columns 4 to 8 (and right −
            // 8 to right − 4) from the fill top down to the bottom.
            gradient(LightenColor(m_colour, 150), m_colour, 4, m_fill.top, 4, c.bottom, dc, true);
            fillBox(dc, 9, m_fill.top, c.right - 8, c.bottom, TranslateColor(m_colour));
            gradient(m_colour, LightenColor(m_colour, 150), c.right - 8, m_fill.top, 4, c.bottom, dc, true);
        }
    }
}

void XP_ProgressBar::PaintBlockGaps(QPainter &dc)
{
    const Box &c = m_client;
    const int grid = m_blockWidth + m_gapWidth;
    m_gap = {c.left + 3, c.top, c.right, c.bottom};
    if (m_orientation == 0) {
        // Each grid step leaves the block and whitens the next 2 columns one pixel past it: with a
        // fill starting at 3, gaps fall at columns 10–11, 18–19 and so on.
        for (int x = m_fill.left + m_blockWidth; x <= m_fill.right; x += grid) {
            m_gap.left = x + 1;
            m_gap.right = x + 1 + m_gapWidth;
            fillBox(dc, m_gap.left, m_gap.top, m_gap.right, m_gap.bottom, kWhite);
        }
    } else {
        // Vertical gaps are counted up from the bottom, each covering rows y − 2 and y − 1.
        for (int y = m_fill.bottom; y >= m_fill.top + m_blockWidth; y -= grid) {
            m_gap.top = y - 2;
            m_gap.bottom = y - 2 + m_gapWidth;
            fillBox(dc, m_gap.left, m_gap.top, m_gap.right, m_gap.bottom, kWhite);
        }
    }
}

void XP_ProgressBar::PaintRoundFrame(QPainter &dc)
{
    const int r = m_client.right, b = m_client.bottom;
    // The frame is painted after the body, so it overdraws the body's outer pixels with a light
    // inner rim.
    DrawLine(2, 1, r - 2, 1, dc, rgb(190, 190, 190));
    DrawLine(2, b - 2, r - 2, b - 2, dc, rgb(239, 239, 239));
    DrawLine(1, 2, 1, b - 2, dc, rgb(190, 190, 190));
    DrawLine(2, 2, 2, b - 2, dc, rgb(239, 239, 239));
    DrawLine(2, 2, r - 2, 2, dc, rgb(239, 239, 239));
    DrawLine(r - 2, 2, r - 2, b - 2, dc, rgb(239, 239, 239));
    // The darkest outline, the outermost pixel ring, is drawn last among the lines.
    frameBox(dc, m_client.left, m_client.top, r, b, rgb(104, 104, 104));

    constexpr quint32 corner = rgb(255, 255, 255);
    constexpr quint32 soft1 = rgb(172, 171, 166);
    constexpr quint32 mid = rgb(127, 126, 125);
    constexpr quint32 soft2 = rgb(172, 171, 167);
    constexpr quint32 dark = rgb(119, 119, 119);
    constexpr quint32 light = rgb(190, 190, 190);
    constexpr quint32 edge = rgb(104, 104, 104);
    const struct {
        int x, y;
        quint32 colour;
    } pixels[] = {
        {0, 0, corner},         {0, 1, soft1},          {0, 2, mid},           {1, 0, soft2},
        {1, 1, dark},           {2, 0, mid},            {2, 2, light},         {0, b - 1, corner},
        {1, b - 1, soft1},      {2, b - 1, mid},        {0, b - 3, mid},       {0, b - 2, soft2},
        {1, b - 2, dark},       {r - 1, 0, corner},     {r - 1, 1, light},     {r - 1, 2, mid},
        {r - 2, 2, light},      {r - 2, 1, edge},       {r - 1, b - 1, corner}, {r - 1, b - 2, light},
        {r - 1, b - 3, mid},    {r - 2, b - 2, dark},   {r - 2, b - 1, light}, {r - 3, b - 1, mid},
    };
    // Single pixels at each corner soften the outline into rounded corners.
    for (const auto &p : pixels)
        setPixel(dc, p.x, p.y, TranslateColor(p.colour));
}

// ---- text ------------------------------------------------------------------------

void XP_ProgressBar::DrawBarText(QPainter &dc, SurfaceState &state)
{
    // Dark and Glass draw the text in two colours: one outside the fill and a contrasting one
    // clipped to the filled part.
    const bool twoTone = m_style == Dark || m_style == Glass;
    const QString text = m_style == Searching ? QStringLiteral("Searching..")
                                              : QString::number(m_percentage) + QStringLiteral(" %");
    if (!m_showText)
        return;

    dc.setFont(m_font);
    // This flag stays in the surface state, so later hatch fills on the same surface leave their
    // gaps unpainted.
    state.transparentBackground = true;
    state.textColour = TranslateColor(m_style == Dark ? kSilver : kBlack);

    PlaceBarText(dc, text);

    // The fill edge is estimated here from the percentage of the full width, not taken from the
    // looks' own fill boxes.
    const double x = m_percentage / 100.0 * m_client.right;
    // Example: width 200 at 80 % gives x = 160. When that is past the text's right edge, the
    // overlay pass covers all of the text and the base pass is skipped.
    if (!(twoTone && x > m_text.right)) {
        const QRect box(m_text.left, m_text.top, m_text.right - m_text.left, m_text.bottom - m_text.top);
        dc.save();
        dc.setClipRect(box);
        dc.setPen(qcolour(state.textColour));
        dc.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        dc.restore();
    }

    if (twoTone)
        DrawBarTextOverFill(dc, state, text);
}

void XP_ProgressBar::PlaceBarText(QPainter &dc, const QString &text)
{
    // Measured for the target device, so the text box matches what drawText renders there.
    const QFontMetrics metrics(m_font, dc.device());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    // Centred: width 200 and text 40 wide gives left 80.
    m_text.left = roundToInt(m_client.right / 2.0 - w / 2.0);
    m_text.top = roundToInt(m_client.bottom / 2.0 - h / 2.0);
    m_text.right = m_text.left + w;
    m_text.bottom = m_text.top + h;
}

void XP_ProgressBar::DrawBarTextOverFill(QPainter &dc, SurfaceState &state, const QString &text)
{
    dc.setFont(m_font);
    state.transparentBackground = true;
    const double x = m_percentage / 100.0 * m_client.right;
    // A fill that does not reach the text leaves only the base-coloured text.
    if (x < m_text.left)
        return;
    // Dark uses a lightened bar colour for the part over the fill; Glass uses white.
    state.textColour = TranslateColor(m_style == Dark ? LightenColor(m_colour, 80) : kWhite);
    m_text.left = roundToInt(m_client.right / 2.0 - (m_text.right - m_text.left) / 2.0);
    // The clip ends at the fill edge: text at 80–120 with x = 100 shows the overlay colour from 80
    // to 100 only.
    m_text.right = roundToInt(x);
    if (m_text.right <= m_text.left)
        return;
    const QRect box(m_text.left, m_text.top, m_text.right - m_text.left, m_text.bottom - m_text.top);
    dc.save();
    dc.setClipRect(box);
    dc.setPen(qcolour(state.textColour));
    // Drawn at the text's full width so that the clip shows only the part over the fill.
    const QFontMetrics metrics(m_font, dc.device());
    dc.drawText(QRect(box.left(), box.top(), metrics.horizontalAdvance(text), box.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    dc.restore();
}
