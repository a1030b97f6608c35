/*
 * Supplies the page bitmaps by name. A PNG from the ":/bitmaps/" resources is used when it exists
 * and loads. Otherwise a picture drawn here is used for the four known names, and any other name
 * gives a null image. The drawn pictures are a vertical gradient background, a horizontal title
 * band with a translucent shine, a black disc with a white centre hole on white, and a small round
 * logo on a transparent ground.
 */
#include "PageBitmaps.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {
QImage fondCentre()
{
    QImage img(157, 53, QImage::Format_RGB32);
    QPainter p(&img);
    // Top-to-bottom gradient, lighter at the top.
    QLinearGradient g(0, 0, 0, 53);
    g.setColorAt(0, QColor(240, 243, 248));
    g.setColorAt(1, QColor(214, 221, 232));
    p.fillRect(img.rect(), g);
    return img;
}

QImage titre()
{
    QImage img(949, 43, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 949, 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(0.65, QColor(44, 86, 158));
    g.setColorAt(1, QColor(120, 156, 210));
    p.fillRect(img.rect(), g);
    // This second fill is translucent and blends over the band, lightening its top and darkening
    // its bottom.
    QLinearGradient shine(0, 0, 0, 43);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(0.5, QColor(255, 255, 255, 10));
    shine.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(img.rect(), shine);
    return img;
}

QImage cercle()
{
    QImage img(489, 490, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The disc fills the image. The label page keeps the photo where the pixels are dark, so the
    // black disc shows the photo while the white corners and hole hide it.
    p.drawEllipse(QRectF(0, 0, 489, 490));
    // The centre hole: on the middle line it spans pixels 210 to 276.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    // The hole is drawn without antialiasing, so its edges are hard: 67 pixels from left 210, and
    // rows 212 to 278 around the middle row 245.
    p.drawEllipse(QRect(210, 245 - 33, 67, 67));
    return img;
}

QImage logo()
{
    // A small disc: the logo at the right end of the title band.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Radial gradient from the centre to radius 15, matching the 29-wide disc centred at 16.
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
} // namespace

QImage ImageRessource(const QString &name)
{
    const QString resource = QStringLiteral(":/bitmaps/") + name + QStringLiteral(".png");
    // A resource PNG wins over the drawn picture; a file that exists but fails to decode falls
    // through to the drawn one.
    if (QFile::exists(resource)) {
        QImage img(resource);
        if (!img.isNull())
            return img;
    }
    if (name == QLatin1String("FondCentre"))
        return fondCentre();
    if (name == QLatin1String("titre"))
        return titre();
    if (name == QLatin1String("Cercle"))
        return cercle();
    if (name == QLatin1String("logo"))
        return logo();
    // Unknown names give a null image.
    return QImage();
}
