#include "DessinEnBandes.h"

#include <QPaintEngine>
#include <QPen>
#include <QPixmap>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// Spans per fill from which Qt hands the fill over, and rows per band.
constexpr int kSpansRelayes = 96;
constexpr int kRangees = 64;

// Whether the painter draws pixels (not a printer's or a file's shapes), at
// whole pixels of its surface, with no more than a shift: a band of rows is
// then a band of the surface's rows, and a thin line a row of pixels.
bool aPixelsEntiers(const QPainter &p)
{
    const QPaintEngine *moteur = p.paintEngine();
    const QTransform t = p.deviceTransform();
    return moteur && moteur->type() == QPaintEngine::Raster && t.type() <= QTransform::TxTranslate
        && !p.testRenderHint(QPainter::Antialiasing) && t.dx() == std::floor(t.dx())
        && t.dy() == std::floor(t.dy());
}

// Whether the pen draws one solid pixel wide, as a fill of its colour does.
bool traitPlein(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 && pen.brush().style() == Qt::SolidPattern;
}

// A column one pixel wide, a band of rows at a time.
void colonne(QPainter &p, int x, int haut, int bas, const QColor &couleur)
{
    for (int y = haut; y <= bas; y += kRangees)
        p.fillRect(QRect(x, y, 1, std::min(kRangees, bas - y + 1)), couleur);
}

// Draws over r a band of rows at a time. Each band is clipped to a single
// rectangle of what the paint may change (a widget's paint is clipped to its
// region less the opaque children over it): under a clip of many rectangles a
// row makes several spans.
template <typename Dessin>
void parBandes(QPainter &p, const QRect &r, Dessin dessin)
{
    if (p.hasClipping() || !aPixelsEntiers(p)) {
        dessin();
        return;
    }
    QRegion zone = p.paintEngine()->systemClip();
    if (zone.isEmpty())
        zone = QRegion(r);
    else
        zone.translate(-int(p.deviceTransform().dx()), -int(p.deviceTransform().dy()));
    zone &= r;
    int spans = 0;
    for (const QRect &morceau : zone)
        spans += morceau.height();
    if (spans < kSpansRelayes) {
        dessin();
        return;
    }
    for (const QRect &morceau : zone) {
        for (int y = morceau.top(); y <= morceau.bottom(); y += kRangees) {
            p.setClipRect(QRect(morceau.left(), y, morceau.width(), std::min(kRangees, morceau.bottom() - y + 1)));
            dessin();
        }
    }
    p.setClipping(false);
}

} // namespace

void traitFin(QPainter &p, QPoint a, QPoint b)
{
    const QPen pen = p.pen();
    if ((a.x() != b.x() && a.y() != b.y()) || !aPixelsEntiers(p) || !traitPlein(pen)) {
        p.drawLine(a, b);
        return;
    }
    const QColor couleur = pen.color();
    if (a.y() == b.y())
        p.fillRect(QRect(QPoint(std::min(a.x(), b.x()), a.y()), QPoint(std::max(a.x(), b.x()), a.y())), couleur);
    else
        colonne(p, a.x(), std::min(a.y(), b.y()), std::max(a.y(), b.y()), couleur);
}

void cadreFin(QPainter &p, const QRect &r)
{
    const QPen pen = p.pen();
    if (p.brush().style() != Qt::NoBrush || !aPixelsEntiers(p) || !traitPlein(pen) || r.width() < 2 || r.height() < 2) {
        p.drawRect(r);
        return;
    }
    // Each pixel of the outline once: the top and bottom rows whole, the
    // sides between them.
    const QColor couleur = pen.color();
    const int gauche = r.left(), droite = r.left() + r.width(), haut = r.top(), bas = r.top() + r.height();
    p.fillRect(QRect(QPoint(gauche, haut), QPoint(droite, haut)), couleur);
    p.fillRect(QRect(QPoint(gauche, bas), QPoint(droite, bas)), couleur);
    if (bas - haut > 1) {
        colonne(p, gauche, haut + 1, bas - 1, couleur);
        colonne(p, droite, haut + 1, bas - 1, couleur);
    }
}

void imageEtiree(QPainter &p, const QRect &r, const QImage &image)
{
    parBandes(p, r, [&] { p.drawImage(r, image); });
}

void imageEnMosaique(QPainter &p, const QRect &r, const QImage &image)
{
    const QPixmap motif = QPixmap::fromImage(image);
    parBandes(p, r, [&] { p.drawTiledPixmap(r, motif); });
}

} // namespace widgets
