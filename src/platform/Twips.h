#pragma once
// Geometry in twips: 1440 per inch, 15 per screen pixel, 567 (rounded) per
// centimetre. Layout is computed in twips by pure functions; widgets and the
// printer convert at the edge, through the functions below only.

#include <QRect>
#include <cmath>

namespace platform {

// A length or coordinate in twips.
using Twips = int;

// A rectangle in twips: left, top, width, height (the form designer's order).
struct TwipsRect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;

    constexpr Twips right() const { return left + width; }
    constexpr Twips bottom() const { return top + height; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const TwipsRect &) const = default;
    // Edges moved as QRect::adjusted moves them (a pixel is 15 twips).
    constexpr TwipsRect adjusted(Twips dl, Twips dt, Twips dr, Twips db) const
    {
        return {left + dl, top + dt, width - dl + dr, height - dt + db};
    }

    QRect toQRect() const { return QRect(left, top, width, height); }
    static TwipsRect fromQRect(const QRect &r) { return {r.x(), r.y(), r.width(), r.height()}; }
};

namespace twips {

constexpr int kPerPixel = 15;
constexpr int kPerInch = 1440;
constexpr double kPerCentimetre = kPerInch / 2.54;

// Twips to whole pixels, truncated towards zero as the screen scale does.
constexpr int toPixels(long long t) { return int(t / kPerPixel); }
// Twips to pixels rounded to the nearest pixel.
inline int toPixelsRounded(double t) { return int(std::lround(t / kPerPixel)); }
constexpr long long fromPixels(long long px) { return px * kPerPixel; }

// A rectangle in twips (left, top, width, height) to pixels, each value
// truncated. Not for placing widgets: those follow edgesToPixels.
inline QRect toPixels(const QRect &t)
{
    return QRect(toPixels(t.x()), toPixels(t.y()), toPixels(t.width()), toPixels(t.height()));
}

// A control placed in twips to pixels, the one rule for widgets (placer and
// TwipsControl::setBounds apply it): each edge rounded to the nearest pixel,
// so that neighbouring controls meet without a gap and a control lands on the
// same pixel whichever way it is placed.
inline QRect edgesToPixels(double left, double top, double width, double height)
{
    const int l = toPixelsRounded(left), t = toPixelsRounded(top);
    const int w = toPixelsRounded(left + width) - l, h = toPixelsRounded(top + height) - t;
    return QRect(l, t, w < 0 ? 0 : w, h < 0 ? 0 : h);
}
inline QRect edgesToPixels(const TwipsRect &t) { return edgesToPixels(t.left, t.top, t.width, t.height); }

// Centimetres (paper models, margins) to twips, rounded to the nearest twip.
inline Twips fromCentimetres(double cm) { return Twips(std::lround(cm * kPerCentimetre)); }
inline double toCentimetres(Twips t) { return t / kPerCentimetre; }

// Twips to device units of a device with the given resolution (dots per
// inch), e.g. a printer page at 600 dpi; rounded to the nearest unit.
inline long long toDevice(long long t, int dpi) { return std::llround(double(t) * dpi / kPerInch); }
inline double toDeviceF(double t, int dpi) { return t * dpi / kPerInch; }
inline long long fromDevice(long long units, int dpi)
{
    return dpi > 0 ? std::llround(double(units) * kPerInch / dpi) : 0;
}

// A resolution in dots per inch as a picture keeps it (dots per metre, as
// QImage and the BMP header hold it), rounded to the nearest dot.
inline int dotsPerMetre(double dpi) { return int(std::lround(dpi / 0.0254)); }

} // namespace twips
} // namespace platform
