/*
 * Draws the tool pages' pictures and publishes them as two constant tables read through
 * dessinsOutils and animationsOutils. Icon shapes are plain functions taking a painter and a side
 * s, with every coordinate a fraction of s. The carre template turns each such function into both
 * the image maker and the pixmap maker of one table entry, so both kinds come from the same
 * drawing. Fixed pictures are drawn straight onto an image of their own pixel size. Each animation
 * gives a frame count and a function that draws frame i when asked.
 */
#include "PicturesDrawing.h"

#include "widgets/Polices.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// The pictures of the tool pages: the scanner page's icons and waiting
// picture, the help and web pages' icons, the web page's list buttons and
// turning globe, and the preferences' title icons, tab band and "more
// textures" animation. Most are squares drawn with their side as the unit.

namespace dessins::outils {

namespace {

// Outline ink shared by the scanner, floppy, rotation and mirror icons. kBleu fills the floppy,
// the rotation arrow and the mirror's left half.
const QColor kEncre(40, 60, 90);
const QColor kBleu(49, 106, 197);

// A flat scanner seen from the front: lid, glass and a light bar.
void dessinerScanner(QPainter &p, double s)
{
    // Pen width s/24 gives a 1.33-pixel outline at the 32-pixel natural side. The body is drawn
    // before the lid; the lid's bottom edge at 0.46s overlaps the body's top at 0.45s, so the lid
    // hides that seam.
    p.setPen(QPen(kEncre, s / 24));
    QLinearGradient corps(0, s * 0.45, 0, s * 0.85);
    corps.setColorAt(0, QColor(235, 238, 244));
    corps.setColorAt(1, QColor(165, 175, 192));
    p.setBrush(corps);
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.45, s * 0.84, s * 0.38), s * 0.06, s * 0.06);
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.30, s * 0.76, s * 0.16), s * 0.04, s * 0.04);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 120));
    p.drawRect(QRectF(s * 0.18, s * 0.58, s * 0.64, s * 0.06));
    // The sheet rising above the lid is filled first, then outlined with no brush at s/32, a finer
    // line than the body's.
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.24));
    p.setPen(QPen(kEncre, s / 32));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.24));
}

// Draws a folder in the given colour: the back and its tab are filled a shade darker, then the
// front face is drawn over their lower part. The face reaches 0.98s while the back stops at 0.92s,
// so the front leans out to the right. Drawing the face second is what puts it in front.
void dessinerDossier(QPainter &p, double s, const QColor &couleur)
{
    p.setPen(QPen(couleur.darker(150), s / 24));
    p.setBrush(couleur.darker(115));
    QPainterPath dos;
    dos.moveTo(s * 0.08, s * 0.25);
    dos.lineTo(s * 0.38, s * 0.25);
    dos.lineTo(s * 0.45, s * 0.33);
    dos.lineTo(s * 0.92, s * 0.33);
    dos.lineTo(s * 0.92, s * 0.85);
    dos.lineTo(s * 0.08, s * 0.85);
    dos.closeSubpath();
    p.drawPath(dos);
    p.setBrush(couleur);
    QPainterPath face;
    face.moveTo(s * 0.08, s * 0.85);
    face.lineTo(s * 0.18, s * 0.45);
    face.lineTo(s * 0.98, s * 0.45);
    face.lineTo(s * 0.92, s * 0.85);
    face.closeSubpath();
    p.drawPath(face);
}

void dessinerDisquette(QPainter &p, double s)
{
    p.setPen(QPen(kEncre, s / 24));
    p.setBrush(kBleu);
    QPainterPath corps;
    corps.moveTo(s * 0.12, s * 0.10);
    corps.lineTo(s * 0.78, s * 0.10);
    corps.lineTo(s * 0.90, s * 0.22);
    corps.lineTo(s * 0.90, s * 0.90);
    corps.lineTo(s * 0.12, s * 0.90);
    corps.closeSubpath();
    p.drawPath(corps);
    p.setBrush(QColor(220, 225, 232));
    p.drawRect(QRectF(s * 0.28, s * 0.10, s * 0.44, s * 0.26));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.24, s * 0.52, s * 0.54, s * 0.38));
}

// A curved arrow, a quarter turn to the left (or to the right when mirrored).
void dessinerRotation(QPainter &p, double s, bool droite)
{
    // translate then scale(-1, 1) maps x to s - x inside the same square, so every later shape
    // flips left to right: a point at 0.72s lands at 0.28s. carre ends this painter right after
    // the call.
    if (droite) {
        p.translate(s, 0);
        p.scale(-1, 1);
    }
    // The picture being turned.
    p.setPen(QPen(kEncre, s / 24));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(s * 0.40, s * 0.40, s * 0.46, s * 0.46));
    p.setPen(QPen(kBleu, s / 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc runs counter-clockwise from 0 to 120 degrees
    // on a circle centred at (0.42s, 0.42s) with radius 0.30s.
    p.drawArc(QRectF(s * 0.12, s * 0.12, s * 0.60, s * 0.60), 0 * 16, 120 * 16);
    QPainterPath pointe;
    // The arrowhead sits at the arc's 120-degree end, at the centre minus (0.30s·cos 60, 0.30s·sin
    // 60). That is about (0.27s, 0.16s), or (8.6, 5.1) at side 32.
    const QPointF bout(s * 0.42 - s * 0.30 * std::cos(60 * M_PI / 180), s * 0.42 - s * 0.30 * std::sin(60 * M_PI / 180));
    pointe.moveTo(bout + QPointF(-s * 0.16, s * 0.02));
    pointe.lineTo(bout + QPointF(s * 0.06, -s * 0.12));
    pointe.lineTo(bout + QPointF(s * 0.04, s * 0.14));
    pointe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBleu);
    p.drawPath(pointe);
}

// A mirror: a picture, a dashed axis and its reflection.
void dessinerMiroir(QPainter &p, double s, bool vertical)
{
    // translate(s, 0) then rotate(90) maps (x, y) to (s - y, x). The dashed axis at x = 0.5s thus
    // becomes horizontal at y = 0.5s, and the same shapes show a top-bottom mirror.
    if (vertical) {
        p.translate(s, 0);
        p.rotate(90);
    }
    p.setPen(QPen(kEncre, s / 24));
    p.setBrush(kBleu);
    QPainterPath gauche;
    gauche.moveTo(s * 0.42, s * 0.20);
    gauche.lineTo(s * 0.42, s * 0.80);
    gauche.lineTo(s * 0.08, s * 0.80);
    gauche.closeSubpath();
    p.drawPath(gauche);
    p.setBrush(QColor(250, 250, 250));
    QPainterPath droite;
    droite.moveTo(s * 0.58, s * 0.20);
    droite.lineTo(s * 0.58, s * 0.80);
    droite.lineTo(s * 0.92, s * 0.80);
    droite.closeSubpath();
    p.drawPath(droite);
    p.setPen(QPen(QColor(200, 60, 60), s / 20, Qt::DashLine));
    p.drawLine(QPointF(s * 0.5, s * 0.06), QPointF(s * 0.5, s * 0.94));
}

void dessinerGlobe(QPainter &p, double s, double phase)
{
    const QRectF disque(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QRadialGradient mer(disque.center() - QPointF(s * 0.15, s * 0.15), s * 0.6);
    mer.setColorAt(0, QColor(150, 200, 255));
    mer.setColorAt(1, QColor(30, 80, 170));
    p.setPen(QPen(QColor(20, 50, 110), s / 30));
    p.setBrush(mer);
    p.drawEllipse(disque);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 240, 255, 200), s / 40));
    // Parallels.
    for (double lat : {-0.5, 0.0, 0.5}) {
        // Each half-chord is sqrt(1 - lat²) times the radius, so every parallel ends on the rim:
        // at lat 0.5 the half-chord is 0.866 of the radius.
        const double y = disque.center().y() + lat * disque.height() / 2;
        const double half = std::sqrt(1 - lat * lat) * disque.width() / 2;
        p.drawLine(QPointF(disque.center().x() - half, y), QPointF(disque.center().x() + half, y));
    }
    // Meridians, moving with the phase.
    for (int k = 0; k < 4; ++k) {
        // Each meridian is an ellipse whose half-width is |cos(angle)| of the radius, and one
        // whose angle has a negative sine is skipped. At phase 0.3 all four angles stay below pi
        // and are drawn. At globe frame 11 the phase is 11pi/24, so the fourth angle is about 3.80
        // and is skipped.
        const double angle = phase + k * M_PI / 4;
        const double w = std::cos(angle) * disque.width() / 2;
        if (std::sin(angle) < 0)
            continue;
        p.drawEllipse(QRectF(disque.center().x() - std::abs(w), disque.top(), 2 * std::abs(w), disque.height()));
    }
}

// The scanner page's buttons and the web page's icon, one drawing each.
void dessinerOuvrir(QPainter &p, double s) { dessinerDossier(p, s, QColor(240, 200, 90)); }
// These wrappers fix the extra argument because carre takes its drawing as a template argument of
// exact type void(QPainter &, double).
void dessinerTournerGauche(QPainter &p, double s) { dessinerRotation(p, s, false); }
void dessinerTournerDroite(QPainter &p, double s) { dessinerRotation(p, s, true); }
void dessinerMiroirGaucheDroite(QPainter &p, double s) { dessinerMiroir(p, s, false); }
void dessinerMiroirHautBas(QPainter &p, double s) { dessinerMiroir(p, s, true); }
void dessinerInternet(QPainter &p, double s) { dessinerGlobe(p, s, 0.3); }

// A blue ball with a white question mark.
void dessinerAide(QPainter &p, double s)
{
    // The white s/16 pen both rims the ball and colours the question mark. The mark's pixel size
    // is int(0.62s), which is 19 at side 32.
    QRadialGradient fond(QPointF(s * 0.4, s * 0.35), s * 0.6);
    fond.setColorAt(0, QColor(120, 170, 240));
    fond.setColorAt(1, kBleu.darker(120));
    p.setPen(QPen(Qt::white, s / 16));
    p.setBrush(fond);
    p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(s * 0.62));
    p.setFont(f);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
}

// A blue folder with a pencil.
void dessinerMemoriser(QPainter &p, double s)
{
    dessinerDossier(p, s, QColor(90, 140, 220));
    p.setPen(QPen(QColor(60, 60, 60), s / 16));
    p.setBrush(QColor(250, 210, 60));
    QPainterPath crayon;
    crayon.moveTo(s * 0.55, s * 0.70);
    crayon.lineTo(s * 0.92, s * 0.10);
    crayon.lineTo(s * 1.00, s * 0.18);
    crayon.lineTo(s * 0.62, s * 0.78);
    crayon.closeSubpath();
    p.drawPath(crayon);
}

// A red cross.
void dessinerOublier(QPainter &p, double s)
{
    p.setPen(QPen(QColor(200, 30, 30), s / 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
    p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
}

// The turning globe: the meridians move one twelfth of a turn from one
// picture to the next.
constexpr int kNombreGlobes = 12;

// The globe is drawn on a 30-pixel image and then converted to a pixmap. Its phase is k·pi/24:
// frame 6 gives pi/4.
QPixmap imageGlobe(int k)
{
    QImage img(30, 30, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    dessinerGlobe(p, double(img.width()), k * (M_PI / 4) / (kNombreGlobes / 2.0));
    p.end();
    return QPixmap::fromImage(img);
}

constexpr int kImagesTextures = 12;

// One frame of the "more textures" animation: three tiles and a download arrow
// that drops through the frame.
QPixmap imageTextures(int n)
{
    ToileTransparente toile(QSize(30, 30));
    QPainter &p = toile.p;
    const QColor tuiles[3] = {QColor(214, 190, 140), QColor(150, 170, 205), QColor(190, 200, 170)};
    // Each of the three 14-pixel tiles sits 4 pixels right of and 4 pixels above the last, at
    // origins (2,12), (6,8) and (10,4). Later tiles are painted over earlier ones.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(60, 60, 70), 1));
        p.setBrush(tuiles[i]);
        p.drawRoundedRect(QRectF(2 + i * 4, 12 - i * 4, 14, 14), 2, 2);
    }
    // The arrow drops 12 steps and starts again.
    const double y = 3 + (n % kImagesTextures) * 1.2;
    // With y = 3 + (n mod 12)·1.2, n = 1 gives 4.2 and n = 11 gives 16.2, where the tip at y + 13
    // reaches 29.2 inside the 30-pixel frame. n = 12 wraps back to 3.
    QPainterPath fleche;
    fleche.moveTo(22, y);
    fleche.lineTo(26, y);
    fleche.lineTo(26, y + 7);
    fleche.lineTo(29, y + 7);
    fleche.lineTo(24, y + 13);
    fleche.lineTo(19, y + 7);
    fleche.lineTo(22, y + 7);
    fleche.closeSubpath();
    p.setPen(QPen(QColor(20, 90, 30), 1));
    // Alpha grows with the drop as 120 + 11·(n mod 12): 131 at n = 1, and at most 241 at n = 11.
    p.setBrush(QColor(80, 190, 90, 120 + 11 * (n % kImagesTextures)));
    p.drawPath(fleche);
    return toile.fin();
}


// The three icons of the preferences' title band: a palette, a small check
// mark over it, and a brush beside it.
void dessinerPalette(QPainter &p, double)
{
    // Coordinates are pixels of a 32-pixel canvas and the side argument is unused. This drawing
    // and the next two therefore fit only their natural size, which their Taille::Fixe entries
    // keep.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
    p.setBrush(QColor(238, 222, 190));
    p.drawEllipse(QRectF(2, 4, 28, 24));
    const QColor taches[4] = {Qt::red, QColor(30, 90, 200), QColor(40, 160, 60), QColor(240, 200, 20)};
    const QPointF centres[4] = {{10, 12}, {17, 9}, {24, 13}, {22, 21}};
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 4; ++k) {
        p.setBrush(taches[k]);
        p.drawEllipse(centres[k], 3, 3);
    }
    p.setBrush(QColor(10, 36, 106));
    p.drawEllipse(QPointF(11, 21), 3, 3);
}

void dessinerPaletteCoche(QPainter &p, double)
{
    // The stroke goes from (3,8) down to (7,12) and up to (13,3). Round caps and joins soften the
    // 2.2-pixel stroke, and the rest of the canvas stays transparent.
    p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 3)}));
}

void dessinerPinceau(QPainter &p, double)
{
    // The handle runs down to (14,18). The grey ferrule spans 10 to 16 across and 17 to 22 down,
    // and is drawn after the handle to cover its lower end. The bristles start at y = 22.
    p.setPen(QPen(QColor(120, 80, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 4), QPointF(14, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(10, 17, 6, 5));
    p.setBrush(QColor(40, 90, 190));
    QPainterPath pinceau;
    pinceau.moveTo(10, 22);
    pinceau.quadTo(4, 26, 3, 30);
    pinceau.quadTo(12, 29, 16, 22);
    pinceau.closeSubpath();
    p.drawPath(pinceau);
}

// The bottom band that holds the tab buttons.
QImage basOptions(const QSize &)
{
    // The RGB32 image starts with unset pixels, and the gradient fill covers every one. The first
    // 8 percent of the height, about 6 pixels, darkens quickly.
    QImage img(801, 73, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 73);
    g.setColorAt(0, QColor(70, 74, 84));
    g.setColorAt(0.08, QColor(48, 50, 58));
    g.setColorAt(1, QColor(26, 27, 32));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(120, 150, 200));
    p.drawLine(0, 0, 801, 0);
    return img;
}

// The scanner page before any scan: a stylised landscape in a photo frame
// over the words "Aucune image".
QImage attente(const QSize &)
{
    QImage img(150, 126, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 0, 126);
    fond.setColorAt(0, QColor(232, 238, 248));
    fond.setColorAt(1, QColor(196, 208, 228));
    p.fillRect(img.rect(), fond);
    // A stylised landscape in a photo frame: the place a picture will take.
    p.setPen(QPen(QColor(130, 145, 170), 2));
    p.setBrush(QColor(250, 252, 255));
    // The frame spans 30 to 120 by 20 to 90 with a 2-pixel pen. The sky is inset one pixel, and
    // the mountains' base at y = 89 sits just inside the frame's bottom.
    p.drawRect(QRectF(30, 20, 90, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 185, 230));
    p.drawRect(QRectF(31, 21, 88, 40));
    p.setBrush(QColor(240, 200, 80));
    p.drawEllipse(QPointF(98, 36), 8, 8);
    p.setBrush(QColor(100, 150, 100));
    QPolygonF monts;
    monts << QPointF(31, 89) << QPointF(58, 52) << QPointF(78, 72) << QPointF(92, 60) << QPointF(119, 89);
    p.drawPolygon(monts);
    p.setPen(QColor(90, 105, 130));
    QFont f = policeVerdana(7.5);
    p.setFont(f);
    p.drawText(QRectF(0, 96, 150, 26), Qt::AlignCenter, QStringLiteral("Aucune image"));
    return img;
}

} // namespace

// Square entries carry both makers, so either kind is drawn directly. carre reads only the width
// of the size asked for, so a request of 48 by 20 gives a 48-pixel square.
constexpr Dessin kDessins[] = {
    {"scanner", {32, 32}, Taille::Carree, carre<QImage, dessinerScanner>, carre<QPixmap, dessinerScanner>},
    {"ouvrir", {32, 32}, Taille::Carree, carre<QImage, dessinerOuvrir>, carre<QPixmap, dessinerOuvrir>},
    {"enregistrer", {32, 32}, Taille::Carree, carre<QImage, dessinerDisquette>, carre<QPixmap, dessinerDisquette>},
    {"tournerGauche", {32, 32}, Taille::Carree, carre<QImage, dessinerTournerGauche>,
     carre<QPixmap, dessinerTournerGauche>},
    {"tournerDroite", {32, 32}, Taille::Carree, carre<QImage, dessinerTournerDroite>,
     carre<QPixmap, dessinerTournerDroite>},
    {"miroirGaucheDroite", {32, 32}, Taille::Carree, carre<QImage, dessinerMiroirGaucheDroite>,
     carre<QPixmap, dessinerMiroirGaucheDroite>},
    {"miroirHautBas", {32, 32}, Taille::Carree, carre<QImage, dessinerMiroirHautBas>,
     carre<QPixmap, dessinerMiroirHautBas>},
    {"aide", {32, 32}, Taille::Carree, carre<QImage, dessinerAide>, carre<QPixmap, dessinerAide>},
    {"internet", {32, 32}, Taille::Carree, carre<QImage, dessinerInternet>, carre<QPixmap, dessinerInternet>},
    {"memoriser", {16, 16}, Taille::Carree, carre<QImage, dessinerMemoriser>, carre<QPixmap, dessinerMemoriser>},
    {"oublier", {16, 16}, Taille::Carree, carre<QImage, dessinerOublier>, carre<QPixmap, dessinerOublier>},
    {"attente", {150, 126}, Taille::Fixe, attente, nullptr},
    {"palette", {32, 32}, Taille::Fixe, carre<QImage, dessinerPalette>, nullptr},
    {"paletteCoche", {16, 16}, Taille::Fixe, carre<QImage, dessinerPaletteCoche>, nullptr},
    {"pinceau", {32, 32}, Taille::Fixe, carre<QImage, dessinerPinceau>, nullptr},
    {"basOptions", {801, 73}, Taille::Fixe, basOptions, nullptr},
};

// Captureless lambdas convert to plain function pointers, which lets the textures entry shift its
// index inside a constexpr table.
constexpr Animation kAnimations[] = {
    {"globe", kNombreGlobes, imageGlobe},
    // Frames 1 to 12 of the drawing, frame 0 shown first.
    {"textures", kImagesTextures, [](int i) { return imageTextures(i + 1); }},
};

} // namespace dessins::outils

namespace dessins {
std::span<const Dessin> dessinsOutils() { return outils::kDessins; }
std::span<const Animation> animationsOutils() { return outils::kAnimations; }
} // namespace dessins
