/*
 * Chooses a window's opening corner from stored twip texts. positionFenetre reads both texts with
 * lireNombre, converts them to pixels and accepts them only when titreAtteignable finds the title
 * band grabbable on some screen; otherwise it uses the centred default from centreTwips. The
 * shorter overloads supply the real screens and then the settings texts.
 */
#include "model/WindowPlacement.h"

#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "model/Journal.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace placement {

std::optional<double> lireNombre(const QString &text)
{
    const std::optional<double> v = platform::vb::lireNombre(text);
    // Positions beyond a few million twips are not screen positions.
    if (!v || std::fabs(*v) > 1.0e7)
        return std::nullopt;
    return v;
}

QString texteNombre(double twips)
{
    // Rounding to float before printing 7 significant digits writes the single-precision value;
    // 12345678 is written as "1.234568e+07".
    return QString::number(double(float(twips)), 'g', 7);
}

int centreTwips(long long screenTwips, long long windowTwips)
{
    // Integer division drops the remainder toward zero: a 19200-twip screen and a 12001-twip
    // window give 7199 / 2 = 3599; a negative difference rounds toward zero too.
    return int((screenTwips - windowTwips) / 2);
}

bool titreAtteignable(const QRect &windowPx, int titleBandHeightPx, const QList<QRect> &screensPx)
{
    // The band is kept at least one pixel high, so a zero or negative title height still gives
    // something to test.
    const QRect band(windowPx.left(), windowPx.top(), windowPx.width(), std::max(1, titleBandHeightPx));
    // Enough of the band to put the pointer on it and drag.
    const int needWidth = std::min(48, band.width());
    const int needHeight = std::min(8, band.height());
    // One screen must show enough on its own; pieces spread over two screens do not add up.
    for (const QRect &screen : screensPx) {
        const QRect shown = band.intersected(screen);
        if (shown.width() >= needWidth && shown.height() >= needHeight)
            return true;
    }
    return false;
}

QPoint positionFenetre(const QString &storedLeft, const QString &storedTop, const QSize &sizeTwips,
                       int titleBandHeightTwips, const QRect &screenPx, const QList<QRect> &screensPx)
{
    using platform::twips::fromPixels;
    using platform::twips::toPixels;
    // On a screen smaller than the window the centred corner would lie above
    // or left of the screen, with the title band out of reach: it then starts
    // at the screen's corner.
    const QPoint centre(
        screenPx.left() + std::max(0, toPixels(centreTwips(fromPixels(screenPx.width()), sizeTwips.width()))),
        screenPx.top() + std::max(0, toPixels(centreTwips(fromPixels(screenPx.height()), sizeTwips.height()))));

    const auto left = lireNombre(storedLeft);
    const auto top = lireNombre(storedTop);
    if (!left || !top) {
        // Nothing stored yet is the first start, not a fault.
        if (!storedLeft.trimmed().isEmpty() || !storedTop.trimmed().isEmpty())
            qCWarning(lcModel) << "stored window position" << storedLeft << storedTop << "is not a position; centred";
        return centre;
    }
    // The twips are cut toward zero before the conversion to pixels.
    const QPoint stored(toPixels((long long)std::trunc(*left)), toPixels((long long)std::trunc(*top)));
    const QRect windowPx(stored, QSize(toPixels(sizeTwips.width()), toPixels(sizeTwips.height())));
    if (!titreAtteignable(windowPx, toPixels(titleBandHeightTwips), screensPx)) {
        qCWarning(lcModel) << "stored window position" << storedLeft << storedTop
                           << "leaves the title band out of reach; centred";
        return centre;
    }
    return stored;
}

QPoint positionFenetre(const QString &storedLeft, const QString &storedTop, const QSize &sizeTwips,
                       int titleBandHeightTwips)
{
    // Without a primary screen the default centres on 1024 by 768 at the origin.
    QRect primary(0, 0, 1024, 768);
    QList<QRect> areas;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        primary = screen->geometry();
    for (QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    if (areas.isEmpty())
        areas << primary;
    return positionFenetre(storedLeft, storedTop, sizeTwips, titleBandHeightTwips, primary, areas);
}

QPoint positionFenetre(const QString &section, const QSize &sizeTwips, int titleBandHeightTwips)
{
    return positionFenetre(platform::GetSetting(section, QStringLiteral("Left")),
                           platform::GetSetting(section, QStringLiteral("Top")), sizeTwips,
                           titleBandHeightTwips);
}

} // namespace placement
