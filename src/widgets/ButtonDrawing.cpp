/*
 * Software drawing helpers for button faces on a QImage. Colours are passed as integers with red
 * in the low byte, green next and blue in bits 16-23; toRgb and makeColour convert them. Pixel,
 * line, rectangle, frame, 3D edge, gradient and text routines all clip to the image themselves.
 * They do coordinate sums in 64 bits, so extreme int inputs neither overflow nor write outside the
 * buffer. Lines and fills write directly into the image's scan lines. Colour helpers blend, shade
 * and offset channels with clamping. The region builders return the cut-corner and rounded shapes
 * used as window masks.
 */
#include "ButtonDrawing.h"
#include "Polices.h"

#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

inline QRgb toRgb(quint32 colour)
{
    // The top byte is ignored. 0x00FF8000 becomes qRgb(0x00, 0x80, 0xFF).
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline int clampChannel(qint64 value)
{
    // Takes 64-bit input, so sums such as a channel plus a large offset are clamped rather than
    // wrapped.
    return int(std::clamp<qint64>(value, 0, 255));
}

inline int clampToInt(qint64 value)
{
    // Used where an int coordinate plus a size may leave the int range. 2147483000 + 1000 becomes
    // INT_MAX.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline quint32 makeColour(int r, int g, int b)
{
    // Each channel is masked so it cannot bleed into its neighbours. Callers clamp before calling.
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

inline int redOf(quint32 c) { return int(c & 0xFF); }
inline int greenOf(quint32 c) { return int((c / 256) & 0xFF); }
inline int blueOf(quint32 c) { return int((c & 0xFF0000) / 65536); }

// Rounds halves to even and clamps into the int range.
inline int roundToInt(double value)
{
    return platform::vb::toInt(value);
}

// The first pixel of row y; the image is detached once by the caller's
// first bits() call, not at every row or pixel.
inline QRgb *row(uchar *bits, qsizetype bytesPerLine, qint64 y)
{
    return reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
}

void horizontalSpan(QImage &dc, qint64 x1, qint64 x2, qint64 y, QRgb rgb)
{
    // Pixels x1 .. x2-1 on row y.
    if (y < 0 || y >= dc.height())
        return;
    // Both ends are clamped to [0, width) in 64 bits, so even far-off ends write only existing
    // pixels. An empty or reversed span draws nothing.
    const qint64 from = std::max<qint64>(x1, 0);
    const qint64 to = std::min<qint64>(x2, dc.width());
    if (from >= to)
        return;
    QRgb *line = row(dc.bits(), dc.bytesPerLine(), y);
    std::fill(line + from, line + to, rgb);
}

} // namespace

// --- Single pixels -------------------------------------------------------

void SetPixel(QImage &dc, int x, int y, quint32 colour)
{
    // Points outside the image are ignored silently.
    if (x < 0 || y < 0 || x >= dc.width() || y >= dc.height())
        return;
    dc.setPixel(x, y, toRgb(colour));
}

quint32 GetPixel(const QImage &dc, int x, int y)
{
    // Outside the image the answer is kInvalidColour. Inside, the pixel is repacked into the
    // low-red layout and its alpha dropped.
    if (x < 0 || y < 0 || x >= dc.width() || y >= dc.height())
        return kInvalidColour;
    const QRgb p = dc.pixel(x, y);
    return makeColour(qRed(p), qGreen(p), qBlue(p));
}

// --- Lines and areas -----------------------------------------------------

void DrawLineDC(QImage &dc, int x1, int y1, int x2, int y2, quint32 colour)
{
    // A null image or a zero-length line draws nothing. The end point (x2, y2) itself is never
    // drawn.
    if (dc.isNull())
        return;
    // Differences are taken in 64 bits because x2 - x1 can exceed the int range.
    const qint64 dx = qint64(x2) - x1;
    const qint64 dy = qint64(y2) - y1;
    const qint64 adx = dx < 0 ? -dx : dx;
    const qint64 ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const QRgb rgb = toRgb(colour);
    const qint64 W = dc.width();
    const qint64 H = dc.height();

    if (ady == 0) {
        // Horizontal: x1 towards x2, x2 excluded.
        if (sx > 0)
            horizontalSpan(dc, x1, x2, y1, rgb);
        else
            horizontalSpan(dc, qint64(x2) + 1, qint64(x1) + 1, y1, rgb);
        return;
    }

    // The major axis advances one pixel per step (k = 0 .. major-1); the
    // minor offset is k * minor / major rounded to the nearest, halves
    // towards the start point. Only the steps inside the image are walked.
    const bool xMajor = adx >= ady;
    const qint64 major = xMajor ? adx : ady;
    const qint64 minor = xMajor ? ady : adx;
    const qint64 start = xMajor ? x1 : y1;
    const int step = xMajor ? sx : sy;
    const qint64 limit = xMajor ? W : H;
    // With step +1, pixel start+k is inside when 0 <= start+k <= limit-1. With step -1, start-k
    // must be inside. Both are then cut to the line's own steps 0..major-1. Example: x1=-5 going
    // right on a 100-wide image gives kMin=5, skipping the five steps left of the image.
    qint64 kMin, kMax;
    if (step > 0) {
        kMin = -start;
        kMax = limit - 1 - start;
    } else {
        kMin = start - (limit - 1);
        kMax = start;
    }
    kMin = std::max<qint64>(kMin, 0);
    // When the line misses the image, kMin ends above kMax and no loop runs.
    kMax = std::min<qint64>(kMax, major - 1);
    uchar *bits = dc.bits();
    const qsizetype bpl = dc.bytesPerLine();
    if (minor == 0) {
        // Vertical: every step inside the image is a pixel of column x1.
        if (x1 < 0 || x1 >= W)
            return;
        // kMin..kMax already keep y inside the image, so only the column needed checking.
        for (qint64 k = kMin; k <= kMax; ++k)
            row(bits, bpl, qint64(y1) + sy * k)[x1] = rgb;
        return;
    }
    // Below 2^31 steps the offset's products fit 64 bits; lines of far-off
    // ends take 128.
    const bool grand = major > (qint64(1) << 31);
    for (qint64 k = kMin; k <= kMax; ++k) {
        // The offset is floor((2*k*minor + major - 1) / (2*major)). For major 4 and minor 2: k=1
        // gives 7/8 = 0, k=2 gives 11/8 = 1, k=3 gives 15/8 = 1. The exact halves 0.5 and 1.5 go
        // towards the start.
        const qint64 offset = grand ? qint64((__int128(2) * k * minor + major - 1) / (__int128(2) * major))
                                    : (2 * k * minor + major - 1) / (2 * major);
        qint64 x, y;
        if (xMajor) {
            x = qint64(x1) + sx * k;
            y = qint64(y1) + sy * offset;
        } else {
            y = qint64(y1) + sy * k;
            x = qint64(x1) + sx * offset;
        }
        // The step range only bounds the major axis; the minor coordinate can still leave the
        // image.
        if (x >= 0 && x < W && y >= 0 && y < H)
            row(bits, bpl, y)[x] = rgb;
    }
}

void FillRectColor(QImage &dc, const WinRect &rect, quint32 colour)
{
    // Right and Bottom are exclusive. The rectangle is cut to the image, and an empty or inverted
    // one draws nothing.
    if (dc.isNull())
        return;
    const qint64 top = std::max<qint64>(rect.Top, 0);
    const qint64 bottom = std::min<qint64>(rect.Bottom, dc.height());
    const qint64 from = std::max<qint64>(rect.Left, 0);
    const qint64 to = std::min<qint64>(rect.Right, dc.width());
    if (top >= bottom || from >= to)
        return;
    const QRgb rgb = toRgb(colour);
    uchar *bits = dc.bits();
    const qsizetype bpl = dc.bytesPerLine();
    for (qint64 y = top; y < bottom; ++y) {
        QRgb *line = row(bits, bpl, y);
        std::fill(line + from, line + to, rgb);
    }
}

void DrawRectColor(QImage &dc, int left, int top, int width, int height, quint32 colour)
{
    WinRect r;
    r.Left = left;
    r.Top = top;
    // The ends are clamped. left = INT_MAX - 1 with width 10 stops at INT_MAX instead of wrapping.
    // A negative width gives Right < Left and draws nothing.
    r.Right = clampToInt(qint64(left) + width);
    r.Bottom = clampToInt(qint64(top) + height);
    FillRectColor(dc, r, colour);
}

// Each DrawLineDC leaves out its end point, so the four lines chained corner to corner draw each
// corner exactly once. The outline covers x..x+w and y..y+h, w+1 pixels across. The result is
// always 0.
int DrawFrameColor(QImage &dc, int x, int y, int w, int h, quint32 colour)
{
    const int right = clampToInt(qint64(x) + w);
    const int bottom = clampToInt(qint64(y) + h);
    DrawLineDC(dc, x, y, right, y, colour);
    DrawLineDC(dc, right, y, right, bottom, colour);
    DrawLineDC(dc, right, bottom, x, bottom, colour);
    DrawLineDC(dc, x, bottom, x, y, colour);
    return 0;
}

void DrawEdge(QImage &dc, const WinRect &rect, int edge, int sides)
{
    using namespace platform;
    struct Pair {
        int lt;
        int rb;
    };
    // Colours of each ring: top/left and bottom/right.
    const Pair raisedOuter{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    const Pair sunkenOuter{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    const Pair raisedInner{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    const Pair sunkenInner{COLOR_3DDKSHADOW, COLOR_3DLIGHT};

    const Pair *outer = nullptr;
    const Pair *inner = nullptr;
    // A raised bit wins over a sunken bit for the same ring.
    if (edge & BDR_RAISEDOUTER)
        outer = &raisedOuter;
    else if (edge & BDR_SUNKENOUTER)
        outer = &sunkenOuter;
    if (edge & BDR_RAISEDINNER)
        inner = &raisedInner;
    else if (edge & BDR_SUNKENINNER)
        inner = &sunkenInner;
    // A single (thin) edge lies on the outer ring.
    if (!outer && inner) {
        outer = inner;
        inner = nullptr;
    }
    if (!outer)
        return;

    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // Top spans il..ir-1 and left spans it..ib-1. Bottom and right sit at ib-1 and ir-1 because
    // Right and Bottom are exclusive. They are drawn last, so the bottom-left and top-right corner
    // pixels take the bottom/right colour. The inner ring is inset by one pixel.
    auto ring = [&](const Pair &p, int inset) {
        const quint32 lt = SysColour(p.lt);
        const quint32 rb = SysColour(p.rb);
        const int il = l + inset, it = t + inset, ir = r - inset, ib = b - inset;
        if (sides & BF_TOP)
            DrawLineDC(dc, il, it, ir, it, lt);
        if (sides & BF_LEFT)
            DrawLineDC(dc, il, it, il, ib, lt);
        if (sides & BF_BOTTOM)
            DrawLineDC(dc, il, ib - 1, ir, ib - 1, rb);
        if (sides & BF_RIGHT)
            DrawLineDC(dc, ir - 1, it, ir - 1, ib, rb);
    };
    ring(*outer, 0);
    if (inner)
        ring(*inner, 1);
}

void DrawEdgeRectEx(QImage &dc, float x, float y, float w, float h, int edge, int sides)
{
    WinRect r;
    r.Left = roundToInt(double(x));
    r.Top = roundToInt(double(y));
    // Right and bottom come from x+w and y+h before rounding, not from the rounded left plus
    // width. x=0.5 with w=1.5 gives Left 0 (half to even) and Right 2.
    r.Right = roundToInt(double(x) + double(w));
    r.Bottom = roundToInt(double(y) + double(h));
    DrawEdge(dc, r, edge, sides);
}

void DrawRoundCorners(QImage &dc, int x, int y, int w, int h, quint32 colourA, quint32 colourB, quint32 colourC)
{
    const int w1 = clampToInt(qint64(w) - 1);
    const int h1 = clampToInt(qint64(h) - 1);
    // Two outlines of size (w-1) x (h-1), the second shifted one pixel right and down. colourC
    // goes on the two outer corners outside both, (x, y+h) and (x+w, y). The blend goes where the
    // outlines cross, (x+1, y+h-1) and (x+w-1, y+1).
    DrawFrameColor(dc, x, y, w1, h1, colourA);
    DrawFrameColor(dc, clampToInt(qint64(x) + 1), clampToInt(qint64(y) + 1), w1, h1, colourB);
    SetPixel(dc, x, clampToInt(qint64(y) + h), colourC);
    SetPixel(dc, clampToInt(qint64(x) + w), y, colourC);
    const quint32 cross = BlendColors(colourB, colourA);
    SetPixel(dc, clampToInt(qint64(x) + 1), clampToInt(qint64(y) + h - 1), cross);
    SetPixel(dc, clampToInt(qint64(x) + w - 1), clampToInt(qint64(y) + 1), cross);
}

// --- Gradients -----------------------------------------------------------

quint32 GradientStepColour(quint32 colour1, quint32 colour2, int i, int n)
{
    // For n <= 0 the answer is colour1 with its top byte cleared.
    if (n <= 0)
        return colour1 & 0xFFFFFF;
    const int r1 = redOf(colour1), g1 = greenOf(colour1), b1 = blueOf(colour1);
    const int r2 = redOf(colour2), g2 = greenOf(colour2), b2 = blueOf(colour2);
    // The step is held in single precision, the sum in double.
    const float sr = float(r2 - r1) / float(n);
    const float sg = float(g2 - g1) / float(n);
    const float sb = float(b2 - b1) / float(n);
    const double di = double(i);
    const int r = clampChannel(qint64(platform::vb::roundHalfEven(double(sr) * di + r1)));
    const int g = clampChannel(qint64(platform::vb::roundHalfEven(double(sg) * di + g1)));
    const int b = clampChannel(qint64(platform::vb::roundHalfEven(double(sb) * di + b1)));
    return makeColour(r, g, b);
}

void DrawGradientFill(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int n)
{
    // Draws n+1 rows, y1 to y1+n. Row i gets step i of n, so the last row is about colour2. Each
    // row runs from x1 to x2 with x2 left out.
    if (n < 0)
        return;
    // Only the rows that fall inside the image are drawn.
    const qint64 first = std::max<qint64>(0, -qint64(y1));
    // If y1 lies below the image, or y1+n above it, first ends above last and no row is drawn.
    const qint64 last = std::min<qint64>(n, qint64(dc.height()) - 1 - y1);
    for (qint64 i = first; i <= last; ++i) {
        const int y = int(qint64(y1) + i);
        DrawLineDC(dc, x1, y, x2, y, GradientStepColour(colour1, colour2, int(i), n));
    }
}

void DrawGradientFill2(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int n)
{
    DrawGradientFill(dc, colour1, colour2, x1, y1, x2, n);
}

void DrawGradientFill3(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int y2)
{
    // Columns x1 to x2 inclusive, with n = x2 - x1 steps. x1=0 and x2=2 give three columns at
    // steps 0, 1 and 2 of 2. Each column runs from y1 to y2 with y2 left out.
    const qint64 n64 = qint64(x2) - x1;
    if (n64 < 0)
        return;
    // x2 - x1 can exceed INT_MAX when x1 is very negative, so n is clamped before it goes to
    // GradientStepColour.
    const int n = clampToInt(n64);
    const qint64 first = std::max<qint64>(0, -qint64(x1));
    const qint64 last = std::min<qint64>(n, qint64(dc.width()) - 1 - x1);
    for (qint64 i = first; i <= last; ++i) {
        const int x = int(qint64(x1) + i);
        DrawLineDC(dc, x, y1, x, y2, GradientStepColour(colour1, colour2, int(i), n));
    }
}

// --- Colours -------------------------------------------------------------

quint32 BlendColors(quint32 colour1, quint32 colour2)
{
    // Per-channel mean with halves to even. 1 and 2 give 2; 0 and 1 give 0.
    auto mean = [](int a, int b) { return clampChannel(qint64(platform::vb::roundHalfEven((a + b) / 2.0))); };
    return makeColour(mean(redOf(colour1), redOf(colour2)), mean(greenOf(colour1), greenOf(colour2)),
                      mean(blueOf(colour1), blueOf(colour2)));
}

quint32 TranslateSysColor(quint32 colour)
{
    quint32 result = 0;
    // kInvalidColour when platform::TranslateColor rejects the value.
    if (!platform::TranslateColor(colour, result))
        return kInvalidColour;
    return result;
}

quint32 ShadeColor(quint32 colour, int weight)
{
    const qint64 w = weight;
    // Each channel becomes c*(255-w)/255 + w with integer division, then is clamped. w=0 leaves
    // the colour; w=255 gives 255. c=100 with w=128 gives 12700/255 = 49, plus 128, so 177.
    auto shade = [w](int c) { return clampChannel((qint64(c) * (255 - w)) / 255 + w); };
    return makeColour(shade(redOf(colour)), shade(greenOf(colour)), shade(blueOf(colour)));
}

quint32 OffsetColor(quint32 colour, int offset)
{
    const qint64 d = offset;
    // Adds the same offset to all three channels, clamped. 250 + 10 gives 255, 5 - 10 gives 0.
    return makeColour(clampChannel(redOf(colour) + d), clampChannel(greenOf(colour) + d),
                      clampChannel(blueOf(colour) + d));
}

quint32 SysColour(int index)
{
    return platform::GetSysColor(index);
}

// --- Text ----------------------------------------------------------------

void DrawTextFormatted(QImage &dc, const QString &text, const WinRect &rect, int format, const QFont &font,
                       quint32 colour)
{
    // policeDessinee converts the font first. Callers that already hold the converted font use
    // DrawTextFormattedDrawn directly.
    DrawTextFormattedDrawn(dc, text, rect, format, policeDessinee(font), colour);
}

void DrawTextFormattedDrawn(QImage &dc, const QString &text, const WinRect &rect, int format,
                            const QFont &drawnFont, quint32 colour)
{
    // Empty text or an empty or inverted rectangle draws nothing.
    if (dc.isNull() || text.isEmpty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    int flags = 0;
    // DT_CENTER wins over DT_RIGHT. Vertical alignment applies only to single-line text;
    // multi-line text is top-aligned and wraps only with DT_WORDBREAK. '&' marks a mnemonic unless
    // DT_NOPREFIX is set.
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;

    const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    QPainter painter(&dc);
    // The clip keeps text that does not fit from spilling outside the rectangle.
    painter.setClipRect(box);
    painter.setFont(drawnFont);
    painter.setPen(QColor(toRgb(colour)));
    painter.drawText(box, flags, text);
}

// --- Window regions ------------------------------------------------------

namespace {
QRegion polygonRegion(std::initializer_list<QPoint> points)
{
    return QRegion(QPolygon(QList<QPoint>(points)), Qt::OddEvenFill);
}

int clampSize(int v)
{
    // Keeps the corner arithmetic below far from the int limits.
    return std::clamp(v, -(1 << 24), 1 << 24);
}
} // namespace

QRegion MakePolygonRegion(int W, int H)
{
    W = clampSize(W);
    H = clampSize(H);
    // Octagon with the top corners cut by one pixel and the bottom ones by two. W=10, H=8 gives
    // (0,1) (1,0) (9,0) (10,1) (10,6) (8,8) (2,8) (0,6).
    return polygonRegion({{0, 1}, {1, 0}, {W - 1, 0}, {W, 1}, {W, H - 2}, {W - 2, H}, {2, H}, {0, H - 2}});
}

QRegion MakePolygonRegion2(int W, int H)
{
    W = clampSize(W);
    H = clampSize(H);
    // Larger cuts: 2 and 3 pixels at the top corners, 3 and 4 at the bottom ones.
    return polygonRegion({{0, 2}, {2, 0}, {W - 3, 0}, {W, 3}, {W, H - 3}, {W - 3, H}, {4, H}, {0, H - 4}});
}

QRegion MakeRoundRegion(int W, int H)
{
    W = clampSize(W);
    H = clampSize(H);
    // A zero or negative size gives an empty region.
    if (W <= 0 || H <= 0)
        return QRegion();
    // The corner ellipses never exceed the rectangle.
    const int ew = std::min(18, W);
    const int eh = std::min(18, H);
    // Under 2 pixels no corner can be rounded, so the plain rectangle is returned.
    if (ew < 2 || eh < 2)
        return QRegion(0, 0, W, H);
    const double rx = ew / 2.0;
    const double ry = eh / 2.0;
    QRegion region;
    // Half the ellipse height, rounded up. For eh=18 the top and bottom bands are 9 rows each.
    const int band = (eh + 1) / 2;
    // Rows in the top and bottom bands are narrowed by the ellipse at the
    // pixel centre's height; a pixel belongs when its centre is inside.
    auto inset = [&](int rowFromEdge) {
        const double dy = (rowFromEdge + 0.5 - ry) / ry;
        const double hw = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // With rx = ry = 9, row 0 gives dy = -0.944, hw = 2.958 and ceil(5.542) = 6, so the row
        // covers 6..W-7. Row 8 gives ceil(-0.486) = 0, the full width.
        return int(std::ceil(rx - hw - 0.5));
    };
    for (int y = 0; y < std::min(band, H); ++y) {
        const int in = inset(y);
        if (W - 2 * in > 0)
            region += QRect(in, y, W - 2 * in, 1);
    }
    // Rows between the two bands are one full-width block.
    if (H - 2 * band > 0)
        region += QRect(0, band, W, H - 2 * band);
    // Starting at max(band, H-band) keeps rows already drawn by the top band from repeating. H=5
    // gives band 3, top rows 0-2, then bottom rows 3-4.
    for (int y = std::max(band, H - band); y < H; ++y) {
        const int in = inset(H - 1 - y);
        if (W - 2 * in > 0)
            region += QRect(in, y, W - 2 * in, 1);
    }
    return region;
}

} // namespace widgets
