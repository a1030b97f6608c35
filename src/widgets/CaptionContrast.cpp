/*
 * Measures contrast from the sRGB relative luminance of colours, and uses it to choose the colour
 * of a disabled caption and the colour a control is read against. greyedCaptionColour makes a grey
 * of the caption's luminance, then bisects along a straight mix towards the background.
 * colourBehind walks up the parent widgets. For a panel with a picture it uses a mean colour,
 * cached in a static hash keyed by the image's cacheKey.
 */
#include "CaptionContrast.h"

#include "TwipsControls.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB transfer curve: linear below 0.04045, otherwise a 2.4 power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The 0..255 level of the grey whose relative luminance is l.
int greyLevel(double l)
{
    // The inverse curve, so a grey at this level has luminance l; l = 1 gives 1.055 - 0.055 = 1,
    // level 255.
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(c * 255)), 0, 255);
}

QColor mix(const QColor &from, const QColor &to, double t)
{
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    const QColor f = from.toRgb(), g = to.toRgb();
    return QColor(channel(f.red(), g.red()), channel(f.green(), g.green()), channel(f.blue(), g.blue()));
}

// The mean colour of a picture, from at most 64 × 64 evenly spread pixels;
// kept by picture, since a caption is painted often and its panel's picture
// seldom changes.
QColor meanColour(const QImage &picture)
{
    static QHash<qint64, QColor> known;
    if (const auto it = known.constFind(picture.cacheKey()); it != known.constEnd())
        return *it;
    // A 640-pixel width gives a step of 10 and samples x = 5, 15, …, 635, which is 64 columns;
    // below 64 pixels every pixel is read.
    const int stepX = std::max(1, picture.width() / 64), stepY = std::max(1, picture.height() / 64);
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = stepY / 2; y < picture.height(); y += stepY) {
        for (int x = stepX / 2; x < picture.width(); x += stepX) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++count;
        }
    }
    // A picture with no pixels counts as white.
    const QColor mean = count ? QColor(int(std::lround(red / count)), int(std::lround(green / count)),
                                       int(std::lround(blue / count)))
                              : QColor(Qt::white);
    // The whole cache is dropped once it passes 64 entries, which bounds its size.
    if (known.size() > 64)
        known.clear();
    known.insert(picture.cacheKey(), mean);
    return mean;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor greyedCaptionColour(const QColor &caption, const QColor &background)
{
    const int level = greyLevel(luminance(caption));
    const QColor grey(level, level, level);
    if (contrastRatio(grey, background) <= kDisabledCaptionContrast)
        return grey;
    // Along the way from the grey to the background the contrast falls to 1:
    // the last colour still at the wanted contrast.
    double keeps = 0, loses = 1;
    // At t = 0 the contrast is above the target (checked above), so keeps always meets it; 24
    // halvings narrow the interval to 1/2^24.
    for (int i = 0; i < 24; ++i) {
        const double t = (keeps + loses) / 2;
        if (contrastRatio(mix(grey, background, t), background) >= kDisabledCaptionContrast)
            keeps = t;
        else
            loses = t;
    }
    return mix(grey, background, keeps);
}

QColor colourBehind(const QWidget *control)
{
    if (!control)
        return QColor(Qt::white);
    for (const QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (const auto *panel = qobject_cast<const SSPanel *>(w)) {
            if (!panel->Picture().isNull())
                return meanColour(panel->Picture());
            if (!panel->transparent())
                return panel->BackColor();
            // A transparent panel without a picture paints nothing, so the search goes on to its
            // parent.
            continue;
        }
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    // No ancestor paints a background: the control's own Window colour.
    return control->palette().color(QPalette::Window);
}

} // namespace widgets
