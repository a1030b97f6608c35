/*
 * Draws the tool pages' pictures in code. Each public function hands a drawing lambda to pixmap or
 * image, which create a square canvas of the requested side and pass it to peindre. peindre clears
 * it, turns on antialiasing and calls the lambda with the side as a double, so every shape is laid
 * out in fractions of s and scales to any size. Variants such as the right turn and the vertical
 * mirror reuse one drawing under a painter transform, and the globe frames differ only in the
 * phase of their meridians.
 */
#include "ToolIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <utility>

namespace toolicons {

namespace {

const QColor kEncre(40, 60, 90);
const QColor kBleu(49, 106, 197);

// Every picture is drawn the same way: a transparent square canvas of the
// given side, antialiased, on which draw paints with the side as its unit.
template <typename Canvas, typename Draw>
Canvas peindre(Canvas canvas, Draw &&draw)
{
    // A new QPixmap or QImage holds undefined pixels, so without this fill the area around the
    // shapes would not be transparent.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // The canvas is square, so its width serves as the unit for both axes.
    draw(p, double(canvas.width()));
    // Painting ends before the canvas is returned, so the copy handed back holds the finished
    // drawing.
    p.end();
    return canvas;
}

template <typename Draw>
QPixmap pixmap(int size, Draw &&draw)
{
    return peindre(QPixmap(size, size), std::forward<Draw>(draw));
}

template <typename Draw>
QImage image(int size, Draw &&draw)
{
    // A premultiplied ARGB format keeps the transparent fill and the antialiased edges' alpha.
    return peindre(QImage(size, size, QImage::Format_ARGB32_Premultiplied), std::forward<Draw>(draw));
}

// A flat scanner seen from the front: lid, glass and a light bar.
void dessinerScanner(QPainter &p, double s)
{
    // Outline width scales with the side: at 32 px it is about 1.3 px.
    p.setPen(QPen(kEncre, s / 24));
    QLinearGradient corps(0, s * 0.45, 0, s * 0.85);
    corps.setColorAt(0, QColor(235, 238, 244));
    corps.setColorAt(1, QColor(165, 175, 192));
    p.setBrush(corps);
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.45, s * 0.84, s * 0.38), s * 0.06, s * 0.06);
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.30, s * 0.76, s * 0.16), s * 0.04, s * 0.04);
    // The light bar and the sheet's fill are drawn without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 120));
    p.drawRect(QRectF(s * 0.18, s * 0.58, s * 0.64, s * 0.06));
    // The sheet standing out of the lid is filled first, then outlined separately with a thinner
    // pen.
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.24));
    p.setPen(QPen(kEncre, s / 32));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.24));
}

// Draws the back of the folder, with its tab, in a darker shade, then the front flap in the given
// colour, both outlined in an even darker shade.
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
    // The flap slants: its top edge is shifted right and reaches 0.98 s, past the back's right
    // edge at 0.92 s.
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
    // The body's top-right corner is cut off, from (0.78 s, 0.10 s) to (0.90 s, 0.22 s).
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
    if (droite) {
        // Translating by s and then scaling x by -1 maps x to s - x, so the same drawing flips
        // inside the square: for example, x = 0.40 s lands at 0.60 s.
        p.translate(s, 0);
        p.scale(-1, 1);
    }
    // The picture being turned.
    p.setPen(QPen(kEncre, s / 24));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(s * 0.40, s * 0.40, s * 0.46, s * 0.46));
    p.setPen(QPen(kBleu, s / 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree and run counter-clockwise from three o'clock: the arc
    // covers 0 to 120 degrees of a circle centred at (0.42 s, 0.42 s) with radius 0.30 s.
    p.drawArc(QRectF(s * 0.12, s * 0.12, s * 0.60, s * 0.60), 0 * 16, 120 * 16);
    QPainterPath pointe;
    // This is the arc's 120-degree end. x = 0.42 - 0.30 × cos 60 = 0.27 s, and y = 0.42 - 0.30 ×
    // sin 60 ≈ 0.16 s; the arrowhead is built around this point.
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
    if (vertical) {
        // Rotating by 90 degrees and then translating by s maps (x, y) to (s - y, x). The dashed
        // axis from (0.5 s, 0.06 s) to (0.5 s, 0.94 s) becomes the horizontal line from (0.94 s,
        // 0.5 s) to (0.06 s, 0.5 s).
        p.translate(s, 0);
        p.rotate(90);
    }
    p.setPen(QPen(kEncre, s / 24));
    p.setBrush(kBleu);
    QPainterPath gauche;
    // The filled triangle on the left and the blank one on the right mirror each other across x =
    // 0.5 s (0.42 against 0.58, 0.08 against 0.92).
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
    // The gradient's centre sits 0.15 s up and to the left of the disc's centre, so the globe
    // looks lit from the top left.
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
        const double y = disque.center().y() + lat * disque.height() / 2;
        // The chord length at relative height lat is sqrt(1 - lat²) times the radius: lat 0.5
        // gives about 0.87 of the radius, so the line stays inside the disc.
        const double half = std::sqrt(1 - lat * lat) * disque.width() / 2;
        p.drawLine(QPointF(disque.center().x() - half, y), QPointF(disque.center().x() + half, y));
    }
    // Meridians, moving with the phase.
    for (int k = 0; k < 4; ++k) {
        // There are four meridians, π/4 apart, starting at the phase. Each is an outlined ellipse
        // whose half-width is |cos| of its angle times the radius, and those with a negative sine
        // are skipped. At the phase of frame 12 (11π/24), the fourth angle, about 3.80, is
        // skipped.
        const double angle = phase + k * M_PI / 4;
        const double w = std::cos(angle) * disque.width() / 2;
        if (std::sin(angle) < 0)
            continue;
        p.drawEllipse(QRectF(disque.center().x() - std::abs(w), disque.top(), 2 * std::abs(w), disque.height()));
    }
}

} // namespace

QPixmap boutonScanner(int index, int size)
{
    return pixmap(size, [index](QPainter &p, double s) {
        switch (index) {
        case 0:
            dessinerScanner(p, s);
            break;
        case 1:
            dessinerDossier(p, s, QColor(240, 200, 90));
            break;
        case 2:
            dessinerDisquette(p, s);
            break;
        case 3:
        case 4:
            dessinerRotation(p, s, index == 4);
            break;
        case 5:
        case 6:
            dessinerMiroir(p, s, index == 6);
            break;
        // An unknown index gives a blank, fully transparent pixmap.
        default:
            break;
        }
    });
}

QImage pageScanner(int size) { return image(size, dessinerScanner); }

QImage pageAide(int size)
{
    return image(size, [](QPainter &p, double s) {
        QRadialGradient fond(QPointF(s * 0.4, s * 0.35), s * 0.6);
        fond.setColorAt(0, QColor(120, 170, 240));
        fond.setColorAt(1, kBleu.darker(120));
        p.setPen(QPen(Qt::white, s / 16));
        p.setBrush(fond);
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        QFont f = p.font();
        f.setBold(true);
        // The question mark's height is 0.62 of the side, for example 19 px on a 32 px icon.
        f.setPixelSize(int(s * 0.62));
        p.setFont(f);
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QImage pageInternet(int size)
{
    return image(size, [](QPainter &p, double s) { dessinerGlobe(p, s, 0.3); });
}

QPixmap memoriser(int size)
{
    return pixmap(size, [](QPainter &p, double s) {
        dessinerDossier(p, s, QColor(90, 140, 220));
        p.setPen(QPen(QColor(60, 60, 60), s / 16));
        p.setBrush(QColor(250, 210, 60));
        QPainterPath crayon;
        crayon.moveTo(s * 0.55, s * 0.70);
        crayon.lineTo(s * 0.92, s * 0.10);
        // The pencil's end reaches x = s, the right edge of the square.
        crayon.lineTo(s * 1.00, s * 0.18);
        crayon.lineTo(s * 0.62, s * 0.78);
        crayon.closeSubpath();
        p.drawPath(crayon);
    });
}

QPixmap oublier(int size)
{
    return pixmap(size, [](QPainter &p, double s) {
        p.setPen(QPen(QColor(200, 30, 30), s / 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
    });
}

QImage globe(int n)
{
    // Maps n onto 0..11 even for n ≤ 0 or n > 12: n = 1 gives 0, n = 12 gives 11, n = 13 gives 0,
    // and n = 0 gives (-1 + 12) % 12 = 11.
    const int k = ((n - 1) % kNombreGlobes + kNombreGlobes) % kNombreGlobes;
    // The phase grows by π/24 per frame. After frame 12, at 11π/24, the next step reaches π/2,
    // where the visible meridian outlines are the same as at phase 0, so the animation loops
    // without a jump.
    return image(30, [k](QPainter &p, double s) { dessinerGlobe(p, s, k * (M_PI / 4) / (kNombreGlobes / 2.0)); });
}

} // namespace toolicons
