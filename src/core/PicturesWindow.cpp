/*
 * Draws the main window's pictures, its navigation icons, the question dialog's round symbols and
 * two animations, all as pixmaps, and publishes them through dessinsFenetre and animationsFenetre.
 * Most icons go through icon(), which gives its drawing a unit of side/16, so shapes are laid out
 * on a 16-unit grid whatever the pixel side. drawDisc supplies the disc shared by several icons,
 * the program icon and the turning-disc animation. The program icon scales with the width asked
 * for and the title band takes any size; every other entry has one fixed size.
 */
#include "PicturesDrawing.h"

#include "widgets/Polices.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

// The pictures of the main window, its navigation and the question dialog, in
// the program's dark look with its light green accent.

namespace dessins::fenetre {

namespace {

// rgb() splits the packed value into its three bytes with shifts and masks, so 0x80FF80 becomes
// (128, 255, 128).
constexpr unsigned kAccent = 0x80FF80; // 0xRRGGBB

QColor rgb(unsigned v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// A disc: silver face with a rainbow sheen, a hub and a hole.
void drawDisc(QPainter &p, const QRectF &r, double turn = 0.0, const QColor &label = QColor())
{
    // The conical sheen starts at angle turn, in degrees. Its first and last stops share a colour,
    // so no seam shows where the gradient wraps. The rim pen is radius/14 but at least 1 pixel: 1
    // for a radius of 7.5, 1.07 for 15.
    const QPointF c = r.center();
    const double radius = r.width() / 2.0;
    QConicalGradient sheen(c, turn);
    sheen.setColorAt(0.00, QColor(210, 214, 220));
    sheen.setColorAt(0.15, QColor(170, 220, 255));
    sheen.setColorAt(0.30, QColor(236, 238, 242));
    sheen.setColorAt(0.45, QColor(255, 214, 160));
    sheen.setColorAt(0.60, QColor(200, 204, 212));
    sheen.setColorAt(0.75, QColor(190, 255, 200));
    sheen.setColorAt(0.90, QColor(236, 238, 242));
    sheen.setColorAt(1.00, QColor(210, 214, 220));
    p.setPen(QPen(QColor(90, 90, 96), std::max(1.0, radius / 14.0)));
    p.setBrush(sheen);
    p.drawEllipse(c, radius - 0.5, radius - 0.5);
    // The default label is an invalid QColor, so the label ring is drawn only when a colour is
    // passed. The hub and hole, at 0.28 and 0.11 of the radius, go on top either way.
    if (label.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(label);
        p.drawEllipse(c, radius * 0.62, radius * 0.62);
    }
    p.setPen(QPen(QColor(120, 120, 128), 1));
    p.setBrush(QColor(236, 236, 240));
    p.drawEllipse(c, radius * 0.28, radius * 0.28);
    p.setBrush(QColor(40, 40, 44));
    p.drawEllipse(c, radius * 0.11, radius * 0.11);
}

// Gives the drawing a unit of size/16, so it works on a 16-unit grid: the unit is 1 at 16 pixels
// and 2 at 32. std::function accepts the capturing lambdas the icons pass.
QPixmap icon(int size, const std::function<void(QPainter &, double)> &draw)
{
    ToileTransparente toile(QSize(size, size));
    QPainter &p = toile.p;
    draw(p, size / 16.0);
    return toile.fin();
}

// The outline is never under 1 pixel wide. navImgImages' outline(s * 0.6) at s = 2 gives a
// 1.2-pixel pen.
QPen outline(double s, const QColor &c = QColor(50, 50, 56)) { return QPen(c, std::max(1.0, s * 1.0)); }

// Colours shared by the navigation pictures.
const QColor accent = rgb(kAccent);
const QColor dark(52, 52, 58);
const QColor face(245, 245, 245);
const QColor blue(64, 120, 200);
const QColor red(200, 70, 60);

// The navigation pictures, each named after the image control that holds it.
QPixmap navImgDvd(const QSize &)
{
    // Draws a dark case of 10 by 15 units, then a blue cover insert and an accent stripe; the
    // fills after the case use no pen.
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s));
        p.setBrush(QColor(30, 30, 36));
        p.drawRoundedRect(QRectF(3 * s, 0.5 * s, 10 * s, 15 * s), 1.5 * s, 1.5 * s);
        p.setBrush(blue);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5 * s, 2.5 * s, 6.5 * s, 8 * s));
        p.setBrush(accent);
        p.drawRect(QRectF(5 * s, 12 * s, 6.5 * s, 1.5 * s));
    });
}

QPixmap navImgCd(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) { drawDisc(p, QRectF(0.5 * s, 0.5 * s, 15 * s, 15 * s)); });
}

QPixmap navImgSlim(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s));
        p.setBrush(QColor(220, 228, 240, 220));
        p.drawRect(QRectF(1.5 * s, 3 * s, 13 * s, 10 * s));
        p.setBrush(red);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3 * s, 4.5 * s, 7 * s, 7 * s));
    });
}

QPixmap navImgEtiq(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        // This is the CD's disc with an orange label ring, its sheen turned 30 degrees.
        drawDisc(p, QRectF(0.5 * s, 0.5 * s, 15 * s, 15 * s), 30, QColor(240, 170, 60));
    });
}

QPixmap navImgLivret(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s));
        p.setBrush(face);
        p.drawRect(QRectF(0.5 * s, 2.5 * s, 7.5 * s, 11 * s));
        p.drawRect(QRectF(8 * s, 2.5 * s, 7.5 * s, 11 * s));
        p.setPen(QPen(QColor(130, 130, 140), s * 0.8));
        for (int i = 0; i < 4; ++i) {
            // Each half of the open booklet gets four text lines, at y = 5, 7, 9 and 11 units.
            p.drawLine(QPointF(2 * s, (5 + 2 * i) * s), QPointF(6.5 * s, (5 + 2 * i) * s));
            p.drawLine(QPointF(9.5 * s, (5 + 2 * i) * s), QPointF(14 * s, (5 + 2 * i) * s));
        }
    });
}

QPixmap navImgOrder(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s, QColor(30, 70, 130)));
        p.setBrush(QColor(90, 160, 230));
        p.drawEllipse(QRectF(1 * s, 1 * s, 14 * s, 14 * s));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(235, 245, 255), s * 0.9));
        p.drawEllipse(QRectF(5 * s, 1 * s, 6 * s, 14 * s));
        p.drawLine(QPointF(1 * s, 8 * s), QPointF(15 * s, 8 * s));
        p.drawLine(QPointF(2.5 * s, 4.5 * s), QPointF(13.5 * s, 4.5 * s));
        p.drawLine(QPointF(2.5 * s, 11.5 * s), QPointF(13.5 * s, 11.5 * s));
    });
}

QPixmap navImgScan(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s));
        p.setBrush(QColor(200, 200, 206));
        p.drawRoundedRect(QRectF(0.5 * s, 6 * s, 15 * s, 7 * s), 1.5 * s, 1.5 * s);
        p.setBrush(QColor(120, 200, 255));
        p.drawRect(QRectF(2 * s, 4 * s, 12 * s, 2 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QRectF(12 * s, 9 * s, 2 * s, 2 * s));
    });
}

QPixmap navImgFormatImp(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s));
        p.setBrush(face);
        p.drawRect(QRectF(2.5 * s, 0.5 * s, 11 * s, 15 * s));
        p.setPen(QPen(red, s * 0.8, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5 * s, 2.5 * s, 7 * s, 11 * s));
    });
}

QPixmap navImgHelp(const QSize &)
{
    return icon(16, [&](QPainter &p, double s) {
        p.setPen(outline(s, QColor(30, 70, 130)));
        p.setBrush(blue);
        p.drawEllipse(QRectF(0.5 * s, 0.5 * s, 15 * s, 15 * s));
        // The pixel size is int(12 * s), which is 12 at the natural 16 pixels. The white pen then
        // writes the mark centred in the whole icon.
        p.setFont(policeInstalleePixels(QStringLiteral("Sans Serif"), int(12 * s), true));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16 * s, 16 * s), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QPixmap navImgAuteur(const QSize &)
{
    // The house outline has its apex at (8, 1) and eaves out to x = 1 and 15 at y = 7.5. Its walls
    // run from 3 to 13 down to y = 15, and the red door is drawn on top.
    return icon(16, [&](QPainter &p, double s) {
        QPainterPath house;
        house.moveTo(8 * s, 1 * s);
        house.lineTo(15 * s, 7.5 * s);
        house.lineTo(13 * s, 7.5 * s);
        house.lineTo(13 * s, 15 * s);
        house.lineTo(3 * s, 15 * s);
        house.lineTo(3 * s, 7.5 * s);
        house.lineTo(1 * s, 7.5 * s);
        house.closeSubpath();
        p.setPen(outline(s));
        p.setBrush(QColor(240, 200, 110));
        p.drawPath(house);
        p.setBrush(red);
        p.drawRect(QRectF(6.5 * s, 10 * s, 3 * s, 5 * s));
    });
}

QPixmap navImgImages(const QSize &)
{
    // At 32 pixels s is 2. The case is drawn first, and the disc, turned 60 degrees, overlaps its
    // right side.
    return icon(32, [&](QPainter &p, double s) {
        p.setPen(outline(s * 0.6));
        p.setBrush(QColor(30, 30, 36));
        p.drawRoundedRect(QRectF(0.5 * s, 2 * s, 10 * s, 13 * s), s, s);
        drawDisc(p, QRectF(5 * s, 3 * s, 10.5 * s, 10.5 * s), 60);
    });
}

QPixmap navImgBack(const QSize &)
{
    // This pixmap is built directly rather than by icon(), because the gradient fill covers every
    // pixel of the uninitialised pixmap.
    QPixmap pm(160, 160);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 160);
    g.setColorAt(0, QColor(248, 248, 250));
    g.setColorAt(1, QColor(222, 226, 232));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap navImgFind(const QSize &)
{
    // The handle goes first so that the lens, centred at (6.5, 6.5) units with radius 5, covers
    // the handle's inner end at (10, 10).
    return icon(32, [&](QPainter &p, double s) {
        p.setPen(QPen(QColor(60, 60, 66), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10 * s, 10 * s), QPointF(14.5 * s, 14.5 * s));
        p.setPen(outline(s));
        p.setBrush(QColor(170, 215, 255, 220));
        p.drawEllipse(QRectF(1.5 * s, 1.5 * s, 10 * s, 10 * s));
    });
}

QPixmap navImgOutils(const QSize &)
{
    // The thick handle is drawn first. The round head then has a rectangular notch cut from its
    // top by subtracting one path from the other.
    return icon(32, [&](QPainter &p, double s) {
        p.setPen(QPen(QColor(60, 60, 66), 3 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4 * s, 12 * s), QPointF(10 * s, 6 * s));
        p.setPen(outline(s));
        p.setBrush(QColor(170, 176, 186));
        QPainterPath head;
        head.addEllipse(QPointF(11 * s, 5 * s), 4 * s, 4 * s);
        QPainterPath notch;
        notch.addRect(QRectF(10 * s, 0, 5 * s, 4 * s));
        p.drawPath(head.subtracted(notch));
    });
}

// The gear of the preferences, drawn at 16 (imgConfig) or 32 (ImgOptions) pixels.
QPixmap engrenage(int size)
{
    // Sixteen points, one every 22.5 degrees, alternate between radius 7.5 and 5.8 units to give
    // an eight-tooth star outline. Point 0 is (15.5, 8) units, and the path closes back to it.
    return icon(size, [&](QPainter &p, double s) {
        QPainterPath gear;
        const QPointF c(8 * s, 8 * s);
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8.0;
            const double r = (i % 2 == 0 ? 7.5 : 5.8) * s;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.setPen(outline(s * 0.8));
        p.setBrush(QColor(170, 176, 186));
        p.drawPath(gear);
        p.setBrush(dark);
        p.drawEllipse(c, 2.3 * s, 2.3 * s);
    });
}

// The program's icon at any side: its case with the disc sliding out of it.
QPixmap programme(const QSize &taille)
{
    // Only the width is used, with s = size/32, so 64 pixels gives s = 2. The disc is drawn last,
    // over the case's right side: the case spans 1 to 19 units across, the disc 9 to 31.
    const int size = taille.width();
    ToileTransparente toile(QSize(size, size));
    QPainter &p = toile.p;
    const double s = size / 32.0;
    // The case behind, the disc sliding out of it.
    p.setPen(QPen(QColor(20, 20, 24), std::max(1.0, s)));
    QLinearGradient box(0, 0, 0, size);
    box.setColorAt(0, QColor(70, 70, 78));
    box.setColorAt(1, QColor(36, 36, 42));
    p.setBrush(box);
    p.drawRoundedRect(QRectF(1 * s, 3 * s, 18 * s, 26 * s), 2 * s, 2 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(kAccent));
    p.drawRect(QRectF(3 * s, 24 * s, 14 * s, 2 * s));
    drawDisc(p, QRectF(9 * s, 5 * s, 22 * s, 22 * s), 45);
    return toile.fin();
}

// The dark title band of the windows, at any size.
QPixmap bandeau(const QSize &size)
{
    // An empty size, where either side is zero or less, becomes 1 by 1 so the painter has a pixel
    // to paint. The gradient follows the actual height.
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0.0, QColor(78, 78, 84));
    g.setColorAt(0.45, QColor(50, 50, 56));
    g.setColorAt(1.0, QColor(28, 28, 32));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(110, 110, 118));
    p.drawLine(0, 0, pm.width(), 0);
    return pm;
}

// The band under the main window's title band.
QPixmap picPlus(const QSize &)
{
    // The band uses the same 949 by 43 pixels as the pages' title band and is filled entirely by
    // the gradient.
    QPixmap pm(949, 43);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 43);
    g.setColorAt(0, QColor(56, 56, 62));
    g.setColorAt(1, QColor(36, 36, 40));
    p.fillRect(pm.rect(), g);
    return pm;
}

// The name of the program with a light sweeping over it.
constexpr int kImagesLogo = 33;

// The outline of the name, centred in the logo, laid out once for all the
// frames (laying out text as outlines costs more than filling them).
const QPainterPath &nomLogo()
{
    // The lambda builds the static on the first call only. The translation centres the text's
    // bounding box in the 100 by 30 logo: a box 80 wide starting at x = 1 moves right by 9.
    static const QPainterPath nom = [] {
        QFont f = policeInstalleePixels(QStringLiteral("Sans Serif"), 17, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        QPainterPath text;
        text.addText(QPointF(0, 0), f, QStringLiteral("AMBRELO"));
        const QRectF b = text.boundingRect();
        text.translate((100 - b.width()) / 2 - b.left(), (30 - b.height()) / 2 - b.top());
        return text;
    }();
    return nom;
}

QPixmap imageLogo(int i)
{
    ToileTransparente toile(QSize(100, 30));
    QPainter &p = toile.p;
    p.setRenderHint(QPainter::TextAntialiasing);
    // A light sweeping over the name from left to right.
    const double x = -30.0 + i * (160.0 / (kImagesLogo - 1));
    QLinearGradient g(x - 18, 0, x + 18, 0);
    g.setColorAt(0.0, QColor(150, 150, 158));
    g.setColorAt(0.5, rgb(kAccent));
    g.setColorAt(1.0, QColor(150, 150, 158));
    g.setSpread(QGradient::PadSpread);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(nomLogo());
    return toile.fin();
}

// A turning disc.
constexpr int kImagesLogo2 = 31;

QPixmap imageLogo2(int i)
{
    ToileTransparente toile(QSize(32, 32));
    QPainter &p = toile.p;
    // The sheen turns 360·i/31 degrees, about 11.6 per frame, reaching 348.4 at frame 30. The step
    // back to frame 0 is therefore the same 11.6.
    drawDisc(p, QRectF(1, 1, 30, 30), 360.0 * i / kImagesLogo2);
    return toile.fin();
}

// The question dialog's icons: a letter on a round button.
QPixmap roundSymbol(const QColor &colour, const QString &symbol)
{
    // On this 36-pixel round button, the gradient lights the upper left around (13, 11) and the
    // rim is the colour darkened. The letter is centred in white.
    ToileTransparente toile(QSize(36, 36));
    QPainter &p = toile.p;
    QRadialGradient g(QPointF(13, 11), 26);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 33, 33));
    p.setFont(policeInstalleePixels(QStringLiteral("Serif"), 24, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 36, 36), Qt::AlignCenter, symbol);
    return toile.fin();
}

} // namespace

// Every entry here fills only the pixmap maker. bandeau's natural size is empty because
// Taille::Libre draws at the size asked for. Captureless lambdas fix the symbols' colour and
// letter and the gears' side while staying plain function pointers.
constexpr Dessin kDessins[] = {
    {"programme", {32, 32}, Taille::Carree, nullptr, programme},
    {"bandeau", {}, Taille::Libre, nullptr, bandeau},
    {"PicPlus", {949, 43}, Taille::Fixe, nullptr, picPlus},
    {"information", {36, 36}, Taille::Fixe, nullptr,
     [](const QSize &) { return roundSymbol(QColor(40, 110, 200), QStringLiteral("i")); }},
    {"question", {36, 36}, Taille::Fixe, nullptr,
     [](const QSize &) { return roundSymbol(QColor(60, 150, 70), QStringLiteral("?")); }},
    {"ImgDvd", {16, 16}, Taille::Fixe, nullptr, navImgDvd},
    {"ImgCd", {16, 16}, Taille::Fixe, nullptr, navImgCd},
    {"ImgSlim", {16, 16}, Taille::Fixe, nullptr, navImgSlim},
    {"ImgEtiq", {16, 16}, Taille::Fixe, nullptr, navImgEtiq},
    {"ImgLivret", {16, 16}, Taille::Fixe, nullptr, navImgLivret},
    {"imgOrder", {16, 16}, Taille::Fixe, nullptr, navImgOrder},
    {"ImgScan", {16, 16}, Taille::Fixe, nullptr, navImgScan},
    {"ImgFormatImp", {16, 16}, Taille::Fixe, nullptr, navImgFormatImp},
    {"imgConfig", {16, 16}, Taille::Fixe, nullptr, [](const QSize &) { return engrenage(16); }},
    {"ImgHelp", {16, 16}, Taille::Fixe, nullptr, navImgHelp},
    {"ImgAuteur", {16, 16}, Taille::Fixe, nullptr, navImgAuteur},
    {"imgImages", {32, 32}, Taille::Fixe, nullptr, navImgImages},
    {"imgBack", {160, 160}, Taille::Fixe, nullptr, navImgBack},
    {"imgFind", {32, 32}, Taille::Fixe, nullptr, navImgFind},
    {"ImgOutils", {32, 32}, Taille::Fixe, nullptr, navImgOutils},
    {"ImgOptions", {32, 32}, Taille::Fixe, nullptr, [](const QSize &) { return engrenage(32); }},
};

// The frame counts are the same constants that space the logo's sweep and the disc's turn.
// Changing one therefore still ends the sweep at 130 and still divides the turn evenly over 360
// degrees.
constexpr Animation kAnimations[] = {
    {"ImLogo", kImagesLogo, imageLogo},
    {"ImLogo2", kImagesLogo2, imageLogo2},
};

} // namespace dessins::fenetre

namespace dessins {
std::span<const Dessin> dessinsFenetre() { return fenetre::kDessins; }
std::span<const Animation> animationsFenetre() { return fenetre::kAnimations; }
} // namespace dessins
