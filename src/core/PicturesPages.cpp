#include "PicturesDrawing.h"

#include "widgets/Polices.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

// The pictures every page shares: its background, its title band and logo,
// the disc mask of the label page and the background of list views, in the
// pages' pale blue look.

namespace dessins::pages {

namespace {

// The page background: a pale blue-grey wash.
QImage fondCentre(const QSize &)
{
    QImage img(157, 53, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 53);
    g.setColorAt(0, QColor(240, 243, 248));
    g.setColorAt(1, QColor(214, 221, 232));
    p.fillRect(img.rect(), g);
    return img;
}

// The title band of the pages: deep blue to light blue, with a sheen.
QImage titre(const QSize &)
{
    QImage img(949, 43, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 949, 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(0.65, QColor(44, 86, 158));
    g.setColorAt(1, QColor(120, 156, 210));
    p.fillRect(img.rect(), g);
    QLinearGradient shine(0, 0, 0, 43);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(0.5, QColor(255, 255, 255, 10));
    shine.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(img.rect(), shine);
    return img;
}

// The disc mask of the label page: black disc, white corners and hole.
QImage cercle(const QSize &)
{
    QImage img(489, 490, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(0, 0, 489, 490));
    // The centre hole: on the middle line it spans pixels 210 to 276.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(210, 245 - 33, 67, 67));
    return img;
}

QImage logo(const QSize &)
{
    // A small disc: the logo at the right end of the title band.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(16, 16), 15);
    g.setColorAt(0, QColor(250, 250, 255));
    g.setColorAt(0.55, QColor(196, 214, 240));
    g.setColorAt(0.8, QColor(232, 200, 236));
    g.setColorAt(1, QColor(170, 190, 225));
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setBrush(QColor(10, 36, 106));
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.drawEllipse(QRectF(12, 12, 8, 8));
    return img;
}

QImage logoDvd(const QSize &)
{
    // The DVD page's logo: a silver disc with the word "DVD" across it.
    const int n = 64;
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient g(QPointF(n / 2.0, n / 2.0), n / 2.0 - 2);
    g.setColorAt(0, QColor(250, 250, 255));
    g.setColorAt(0.5, QColor(205, 218, 240));
    g.setColorAt(0.78, QColor(226, 204, 238));
    g.setColorAt(1, QColor(168, 188, 224));
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, n - 4, n - 4));
    p.setBrush(QColor(10, 36, 106));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(n / 2.0 - 7, n / 2.0 - 7, 14, 14));
    // The word on a band across the disc, readable at the band's 32 pixels.
    const QRectF bande(4, n / 2.0 - 11, n - 8, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 36, 106, 215));
    p.drawRoundedRect(bande, 5, 5);
    p.setFont(policeInstalleePixels(QStringLiteral("Sans Serif"), 18, true));
    p.setPen(Qt::white);
    p.drawText(bande, Qt::AlignCenter, QStringLiteral("DVD"));
    return img;
}

QImage treeview(const QSize &)
{
    // The background of list views: a pale paper with a soft blue wash.
    QImage img(400, 700, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 400, 700);
    g.setColorAt(0, QColor(250, 251, 254));
    g.setColorAt(1, QColor(222, 230, 244));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(210, 220, 238));
    for (int y = 20; y < 700; y += 20)
        p.drawLine(0, y, 400, y);
    return img;
}
} // namespace

constexpr Dessin kDessins[] = {
    {"FondCentre", {157, 53}, Taille::Fixe, fondCentre, nullptr},
    {"titre", {949, 43}, Taille::Fixe, titre, nullptr},
    {"Cercle", {489, 490}, Taille::Fixe, cercle, nullptr},
    {"logo", {32, 32}, Taille::Fixe, logo, nullptr},
    {"logoDvd", {64, 64}, Taille::Fixe, logoDvd, nullptr},
    {"Treeview", {400, 700}, Taille::Fixe, treeview, nullptr},
};

} // namespace dessins::pages

namespace dessins {
std::span<const Dessin> dessinsPages() { return pages::kDessins; }
} // namespace dessins
