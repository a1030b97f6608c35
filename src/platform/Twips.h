#pragma once
// Geometry in twips: 1440 per inch, 15 per screen pixel. Layout is computed in
// twips by pure functions; widgets convert at the edge.

#include <QRect>
#include <cmath>

namespace platform::twips {

constexpr int kPerPixel = 15;
constexpr int kPerInch = 1440;

// Twips to whole pixels, truncated towards zero as the screen scale does.
constexpr int toPixels(long long t) { return int(t / kPerPixel); }
// Twips to pixels rounded to the nearest pixel.
inline int toPixelsRounded(double t) { return int(std::lround(t / kPerPixel)); }
constexpr long long fromPixels(long long px) { return px * kPerPixel; }

// A rectangle in twips (left, top, width, height) to pixels.
inline QRect toPixels(const QRect &t)
{
    return QRect(toPixels(t.x()), toPixels(t.y()), toPixels(t.width()), toPixels(t.height()));
}

} // namespace platform::twips
