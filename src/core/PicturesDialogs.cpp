#include "PicturesDrawing.h"

#include "StylerBouton.h"
#include "platform/ValueRules.h"
#include "widgets/Polices.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

// The small pictures of the dialogs' buttons and their fixed artwork: the
// navigation arrows of the label and booklet pages, the paper models' buttons
// and disc, the album dialog's buttons and CDDB logo, the layout dialog's
// tick and heading, the record list's buttons and the margin page's pictures.

namespace dessins::dialogues {

namespace {

// The arrows of the navigation buttons, drawn for the dark face of the
// program's button style; a disabled arrow is drawn grey.
QPixmap fleche(bool suivant, bool actif, int size)
{
    ToileTransparente toile(QSize(size, size));
    QPainter &p = toile.p;
    const double s = size;
    QPainterPath fleche;
    // A solid triangle pointing left, mirrored for "next".
    fleche.moveTo(s * 0.30, s * 0.50);
    fleche.lineTo(s * 0.68, s * 0.20);
    fleche.lineTo(s * 0.68, s * 0.80);
    fleche.closeSubpath();
    if (suivant) {
        QTransform miroir;
        miroir.translate(s, 0);
        miroir.scale(-1, 1);
        fleche = miroir.map(fleche);
    }
    QColor couleur = platform::vb::toQColor(kStyleTexte);
    if (!actif)
        couleur = QColor(120, 120, 120);
    p.setPen(QPen(couleur.darker(130), 1));
    p.setBrush(couleur);
    p.drawPath(fleche);
    return toile.fin();
}

// The pictures of the model buttons; a disabled button shows its picture grey.
QPixmap boutonModele(char quoi, bool actif)
{
    ToileTransparente toile(QSize(24, 24));
    QPainter &p = toile.p;
    if (!actif)
        p.setOpacity(0.35);
    switch (quoi) {
    case '+':
        p.setPen(QPen(QColor(128, 255, 128), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case 'x':
        p.setPen(QPen(QColor(255, 110, 110), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    default: // a pencil
        p.setPen(QPen(QColor(240, 200, 90), 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(7, 17), QPointF(17, 7));
        p.setPen(QPen(QColor(230, 230, 230), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(6.5, 17.5));
        break;
    }
    return toile.fin();
}

// The disc shown on the label sheet: a silvery disc with its clear centre
// ring and hole.
QImage imageDisque()
{
    QImage im(256, 256, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(128, 128);
    QConicalGradient reflet(c, 30);
    reflet.setColorAt(0.0, QColor(214, 226, 242));
    reflet.setColorAt(0.25, QColor(170, 190, 222));
    reflet.setColorAt(0.5, QColor(232, 238, 248));
    reflet.setColorAt(0.75, QColor(160, 182, 216));
    reflet.setColorAt(1.0, QColor(214, 226, 242));
    p.setPen(QPen(QColor(70, 90, 130), 2));
    p.setBrush(reflet);
    p.drawEllipse(c, 126, 126);
    p.setBrush(QColor(236, 240, 246));
    p.setPen(QPen(QColor(120, 136, 166), 1.5));
    p.drawEllipse(c, 40, 40);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(c, 14, 14);
    return im;
}

// The album dialog's OK: a light green tick.
QPixmap coche(const QSize &)
{
    ToileTransparente toile(QSize(16, 16));
    QPainter &p = toile.p;
    p.setPen(QPen(QColor(128, 255, 128), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return toile.fin();
}

// The album dialog's analysis: a small disc.
QPixmap analyse(const QSize &)
{
    ToileTransparente toile(QSize(16, 16));
    QPainter &p = toile.p;
    QRadialGradient g(QPointF(6, 6), 8);
    g.setColorAt(0, QColor(240, 240, 250));
    g.setColorAt(0.6, QColor(170, 190, 220));
    g.setColorAt(1, QColor(120, 130, 160));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(QColor(43, 43, 48));
    p.drawEllipse(QRectF(6, 6, 4, 4));
    return toile.fin();
}

// The logo of the CDDB button: a small disc and the letters CDDB.
QPixmap cddb(const QSize &size)
{
    ToileTransparente toile(size);
    QPainter &p = toile.p;
    const int h = size.height();
    const QRectF disque(2, (h - 20) / 2.0, 20, 20);
    QConicalGradient g(disque.center(), 30);
    g.setColorAt(0, QColor(230, 236, 255));
    g.setColorAt(0.25, QColor(160, 200, 240));
    g.setColorAt(0.5, QColor(240, 220, 250));
    g.setColorAt(0.75, QColor(170, 230, 200));
    g.setColorAt(1, QColor(230, 236, 255));
    p.setBrush(g);
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.drawEllipse(disque);
    p.setBrush(QColor(53, 53, 58));
    p.drawEllipse(QRectF(disque.center() - QPointF(3, 3), QSizeF(6, 6)));
    QFont f = policeVerdanaPixels(12, true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(128, 255, 128));
    p.drawText(QRectF(26, 0, size.width() - 26, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CDDB"));
    return toile.fin();
}

// The heading band's picture: a 1 x 31 vertical gradient in dark blue-grey.
QImage degradeTitre(const QSize &)
{
    QImage img(1, 31, QImage::Format_RGB32);
    for (int y = 0; y < 31; ++y) {
        const double t = y / 30.0;
        img.setPixel(0, y, qRgb(int(84 - 44 * t), int(94 - 46 * t), int(116 - 52 * t)));
    }
    return img;
}

// The layout dialog's OK: a light green tick, a little wider than the
// album dialog's.
QPixmap ok(const QSize &)
{
    ToileTransparente toile(QSize(16, 16));
    QPainter &p = toile.p;
    p.setPen(QPen(QColor(128, 255, 128), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return toile.fin();
}

// The record list's open button.
QPixmap ouvrirFiche(const QSize &)
{
    ToileTransparente toile(QSize(16, 16));
    QPainter &p = toile.p;
    // A record sheet with its lines, and a green arrow into it.
    p.setPen(QPen(QColor(200, 200, 208), 1));
    p.setBrush(QColor(236, 236, 240));
    p.drawRoundedRect(QRectF(5.5, 1.5, 9, 13), 1.5, 1.5);
    p.setPen(QPen(QColor(140, 140, 150), 1));
    for (int y : {5, 8, 11})
        p.drawLine(QPointF(8, y + 0.5), QPointF(12.5, y + 0.5));
    p.setPen(QPen(QColor(128, 255, 128), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(1.5, 8), QPointF(7, 8));
    p.drawPolyline(QPolygonF({QPointF(4.5, 5.2), QPointF(7.3, 8), QPointF(4.5, 10.8)}));
    return toile.fin();
}

// The record list's delete button.
QPixmap corbeille(const QSize &)
{
    ToileTransparente toile(QSize(16, 16));
    QPainter &p = toile.p;
    // A bin with its lid.
    const QColor rouge(240, 120, 110);
    p.setPen(QPen(rouge, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
    p.drawLine(QPointF(6, 3.5), QPointF(6.5, 1.5));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    p.drawLine(QPointF(9.5, 1.5), QPointF(10, 3.5));
    p.drawPolyline(QPolygonF({QPointF(4, 5), QPointF(4.8, 14.5), QPointF(11.2, 14.5), QPointF(12, 5)}));
    for (double x : {6.6, 8.0, 9.4})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
    return toile.fin();
}

const QColor kBleuMarges(0, 0, 192);

// The margin page's pictures: a sheet with a double arrow across it, vertical
// or horizontal, in the page's dark blue.
QImage decalage(bool vertical, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 16.0;
    p.setPen(QPen(QColor(90, 96, 112), 0.8 * s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5 * s, 1.5 * s, 9 * s, 13 * s));
    p.setPen(QPen(QColor(190, 196, 210), 0.6 * s));
    for (double y = 4; y <= 12; y += 2)
        p.drawLine(QPointF(5 * s, y * s), QPointF(11 * s, y * s));
    // The arrow in the page's dark blue.
    p.setPen(QPen(kBleuMarges, 1.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kBleuMarges);
    const auto fleche = [&](QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        QPainterPath tete;
        tete.moveTo(b + d * 1.2 * s);
        tete.lineTo(b - d * 1.2 * s + n * 1.6 * s);
        tete.lineTo(b - d * 1.2 * s - n * 1.6 * s);
        tete.closeSubpath();
        p.drawPath(tete);
    };
    const QPointF c(8 * s, 8 * s);
    if (vertical) {
        fleche(c, QPointF(8 * s, 1.8 * s));
        fleche(c, QPointF(8 * s, 14.2 * s));
    } else {
        fleche(c, QPointF(1.8 * s, 8 * s));
        fleche(c, QPointF(14.2 * s, 8 * s));
    }
    return img;
}

} // namespace

constexpr Dessin kDessins[] = {
    {"precedent", {24, 24}, Taille::Carree, nullptr, [](const QSize &s) { return fleche(false, true, s.width()); }},
    {"suivant", {24, 24}, Taille::Carree, nullptr, [](const QSize &s) { return fleche(true, true, s.width()); }},
    {"precedentGrise", {24, 24}, Taille::Carree, nullptr,
     [](const QSize &s) { return fleche(false, false, s.width()); }},
    {"suivantGrise", {24, 24}, Taille::Carree, nullptr, [](const QSize &s) { return fleche(true, false, s.width()); }},
    {"plus", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('+', true); }},
    {"croix", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('x', true); }},
    {"crayon", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('/', true); }},
    {"plusGrise", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('+', false); }},
    {"croixGrise", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('x', false); }},
    {"crayonGrise", {24, 24}, Taille::Fixe, nullptr, [](const QSize &) { return boutonModele('/', false); }},
    {"disque", {256, 256}, Taille::Fixe, [](const QSize &) { return imageDisque(); }, nullptr},
    {"coche", {16, 16}, Taille::Fixe, nullptr, coche},
    {"analyse", {16, 16}, Taille::Fixe, nullptr, analyse},
    {"cddb", {85, 25}, Taille::Libre, nullptr, cddb},
    {"ok", {16, 16}, Taille::Fixe, nullptr, ok},
    {"degradeTitre", {1, 31}, Taille::Fixe, degradeTitre, nullptr},
    {"ouvrirFiche", {16, 16}, Taille::Fixe, nullptr, ouvrirFiche},
    {"corbeille", {16, 16}, Taille::Fixe, nullptr, corbeille},
    {"decalageVertical", {40, 40}, Taille::Carree, [](const QSize &s) { return decalage(true, s.width()); }, nullptr},
    {"decalageHorizontal", {40, 40}, Taille::Carree, [](const QSize &s) { return decalage(false, s.width()); },
     nullptr},
};

} // namespace dessins::dialogues

namespace dessins {
std::span<const Dessin> dessinsDialogues() { return dialogues::kDessins; }
} // namespace dessins
