#pragma once
// Inside the picture module (Pictures.h): the drawings, one list per theme
// file, each entry giving a name, its natural size, how it takes a size, and
// how it is drawn. A drawing keeps the surface it was designed on (a QImage
// or a QPixmap), so that a picture asked for as that kind comes out exactly
// as drawn; the other kind is converted from it.

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QVector>

#include <span>

namespace dessins {

enum class Taille {
    Fixe,    // always its natural size
    Carree,  // a square drawn at the side asked for
    Libre,   // drawn at exactly the size asked for, never kept
};

struct Dessin {
    const char *nom;
    QSize naturelle;
    Taille taille;
    QImage (*image)(const QSize &);   // null when drawn on a pixmap
    QPixmap (*pixmap)(const QSize &); // null when drawn on an image
};

// An animation: its frame count and how to draw frame i (0 to nombre - 1);
// each frame is drawn when first shown.
struct Animation {
    const char *nom;
    int nombre;
    QPixmap (*image)(int i);
};

// The main window, its navigation and the shared dialog chrome.
std::span<const Dessin> dessinsFenetre();
std::span<const Animation> animationsFenetre();
// The backgrounds, title band and logos shared by the pages.
std::span<const Dessin> dessinsPages();
// The icons and artwork of the tool pages (scanner, help, web, preferences).
std::span<const Dessin> dessinsOutils();
std::span<const Animation> animationsOutils();
// The buttons and artwork of the dialogs.
std::span<const Dessin> dessinsDialogues();

// A transparent pixmap with an antialiased painter on it, where most
// drawings start; fin() ends the painting and gives the picture.
struct ToileTransparente {
    explicit ToileTransparente(const QSize &size) : pixmap(vide(size)), p(&pixmap)
    {
        p.setRenderHint(QPainter::Antialiasing);
    }
    QPixmap fin()
    {
        p.end();
        return pixmap;
    }

    QPixmap pixmap;
    QPainter p;

private:
    static QPixmap vide(const QSize &size)
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        return pm;
    }
};

// A square picture on a transparent canvas, antialiased, drawn with its side
// as the unit: the same drawing gives the image and the pixmap form.
template <typename Canvas>
Canvas toileCarree(int side);
template <>
inline QImage toileCarree<QImage>(int side)
{
    return QImage(side, side, QImage::Format_ARGB32_Premultiplied);
}
template <>
inline QPixmap toileCarree<QPixmap>(int side)
{
    return QPixmap(side, side);
}

template <typename Canvas, void (*Dessiner)(QPainter &, double)>
Canvas carre(const QSize &size)
{
    Canvas canvas = toileCarree<Canvas>(size.width());
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    Dessiner(p, double(canvas.width()));
    p.end();
    return canvas;
}

} // namespace dessins
