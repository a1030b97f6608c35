#pragma once
// Where a window opens: a position stored in the settings (twips, written as
// a single-precision number) or, failing that, the centre of the screen.
// A stored value that is not a number, or that would put the window where its
// title band cannot be reached on any screen, gives the centred default:
// a borderless window out of reach could neither be moved nor closed.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace placement {

// A stored position value (twips) read by the shared number reader; a text
// without a number, or a value beyond any screen, gives nothing.
std::optional<double> lireNombre(const QString &text);

// Text written for a position in twips (a single-precision number).
QString texteNombre(double twips);

// Centred default of one axis in twips: (screen − window) made whole, then
// halved with the remainder dropped.
int centreTwips(long long screenTwips, long long windowTwips);

// True when the title band of a window at windowPx (pixels) shows enough of
// itself on one of the screens to be grabbed.
bool titreAtteignable(const QRect &windowPx, int titleBandHeightPx, const QList<QRect> &screensPx);

// The top-left corner, in pixels, where a window of sizeTwips opens:
// storedLeft / storedTop are the settings' texts (missing: empty), screenPx
// the screen the default centres on, screensPx every available screen area.
QPoint positionFenetre(const QString &storedLeft, const QString &storedTop, const QSize &sizeTwips,
                       int titleBandHeightTwips, const QRect &screenPx, const QList<QRect> &screensPx);

// The same on the real screens of the running program: centred on the
// primary screen, reachable on any.
QPoint positionFenetre(const QString &storedLeft, const QString &storedTop, const QSize &sizeTwips,
                       int titleBandHeightTwips);

// The same with the texts of "Left" and "Top" of a settings section.
QPoint positionFenetre(const QString &section, const QSize &sizeTwips, int titleBandHeightTwips);

} // namespace placement
