/*
 * Computes where the print's primitives land without a printer or a picture: texture tiling grids,
 * turn transforms, track-list cells and rows, photo rectangles inside composed pictures, the
 * ordered composition steps of back cards and fronts, and the sheet geometry of CD inlays and box
 * covers. The step lists from PlanDosCd, PlanDosBoite and PlanFace carry fields, codes, zooms and
 * sizes. CalculerComposerPhoto and CalculerPhotoBandeau take that kind of input, and the geometry
 * structs give the places on the sheet. Integer divisions go through platform::vb::intDiv, wrapped
 * as idiv for the photo code.
 */
#include "PrintLayout.h"

#include "platform/Twips.h"
#include "platform/ValueRules.h"

#include <QSize>

#include <algorithm>
#include <cmath>

GrilleMosaique CalculerMosaique(double largeurCible, double hauteurCible, QSizeF tuile, double limiteX)
{
    GrilleMosaique g;
    g.tuile = tuile;
    // A tile without size or a negative target returns 0 columns, 0 rows and an empty zone, so
    // nothing is painted.
    if (tuile.width() <= 0 || tuile.height() <= 0 || largeurCible < 0 || hauteurCible < 0)
        return g;
    // Floor plus one counts every tile from 0 through the one holding the far edge. A width of
    // 1000 with 300-twip tiles gives floor(3.33) + 1 = 4 columns, the fourth cut at 1000.
    g.colonnes = static_cast<long long>(std::floor(largeurCible / tuile.width())) + 1;
    g.lignes = static_cast<long long>(std::floor(hauteurCible / tuile.height())) + 1;
    if (limiteX != 0) {
        // A negative limit allows no column. Otherwise the columns whose left edge k times the
        // tile width is at most the limit are kept; a limit of 600 with 300 tiles keeps floor(2) +
        // 1 = 3 columns (edges 0, 300, 600).
        const long long avantLimite =
            limiteX < 0 ? 0 : static_cast<long long>(std::floor(limiteX / tuile.width())) + 1;
        g.colonnes = std::min(g.colonnes, avantLimite);
    }
    g.zone = QRectF(0, 0, std::min(g.colonnes * tuile.width(), largeurCible),
                    std::min(g.lignes * tuile.height(), hauteurCible));
    return g;
}

QSizeF TailleTuile(QSize pixels, double unit)
{
    // A zero or negative unit yields an empty size instead of a division by zero.
    if (unit <= 0)
        return QSizeF();
    const double perPixel = platform::twips::kPerPixel;
    // Only the width is rounded to a whole unit; the height keeps its fraction.
    return QSizeF(std::round(pixels.width() * perPixel / unit), pixels.height() * perPixel / unit);
}

bool PointsRotation(int mode, double w, double h, std::array<QPointF, 3> &points)
{
    // Modes 0 and 2 swap the sides, so the destination is h wide and w high; the other modes keep
    // w x h.
    switch (mode) {
    case 0: points = {QPointF(0, w), QPointF(0, 0), QPointF(h, w)}; return true;
    case 1: points = {QPointF(w, h), QPointF(0, h), QPointF(w, 0)}; return true;
    case 2: points = {QPointF(h, 0), QPointF(h, w), QPointF(0, 0)}; return true;
    case 3: points = {QPointF(0, h), QPointF(w, h), QPointF(0, 0)}; return true;
    case 4: points = {QPointF(w, 0), QPointF(0, 0), QPointF(w, h)}; return true;
    // An unknown mode leaves the caller's points untouched.
    default: return false;
    }
}

QTransform TransformationRotation(const std::array<QPointF, 3> &p, double w, double h)
{
    // A source without area gives the all-zero transform, which collapses every point onto the
    // origin.
    if (w <= 0 || h <= 0)
        return QTransform(0, 0, 0, 0, 0, 0);
    const QPointF a = (p[1] - p[0]) / w; // along the source's x
    const QPointF b = (p[2] - p[0]) / h; // along the source's y
    // The source's x axis maps along a, its y axis along b, and its origin onto P0. For mode 0
    // with w 100 and h 50, a = (0, -1) and b = (1, 0), so (x, y) goes to (y, 100 - x), and the
    // upper-left corner lands on (0, 100).
    return QTransform(a.x(), a.y(), b.x(), b.y(), p[0].x(), p[0].y());
}

CellulesPiste CalculerCellulesPiste(double sw, int c, int n)
{
    using platform::vb::intDiv;
    CellulesPiste r;
    // Clamping n to 1 keeps intDiv from dividing by zero or by a negative column count.
    if (n < 1)
        n = 1;
    // With sw 600, c 0 and n 1, the number runs from 5 to 590, the title from 37 to 545, and the
    // duration from 555 to 555 + 705 = 1260.
    r.numeroGauche = 5.0 * (c + 1) + double(c) * double(intDiv(sw - 5.0 * c, n));
    r.numeroDroite = double(c + 1) * double(intDiv(sw - 10, n));
    const double colonne = double(intDiv(sw, n));
    r.titreGauche = c * colonne + 5.0 * (c + 1) + 32;
    r.titreDroite = (c + 1) * colonne - 55;
    r.dureeGauche = (c + 1) * colonne - 45;
    r.dureeDroite = r.dureeGauche + double(intDiv(sw + 35.0 * (c + 3), n));
    return r;
}

// ---- Photo composition ------------------------------------------------------------------

namespace {
// The result is returned as a double so that it mixes directly with the double arithmetic around
// it.
double idiv(double a, double b) { return double(platform::vb::intDiv(a, b)); }

// The photo fitted into fw x fh keeping its proportions (relatively taller
// than the region: fitted to the height, else to the width), times zoom.
QSizeF ajuster(double fw, double fh, double pw, double ph, double zoom)
{
    // fh / fw < ph / pw, without dividing by a zero-sized region.
    if (fh * pw < ph * fw) {
        // Fitting to the height: the region's height times zoom, with the width scaled by pw / ph.
        const double dh = fh * zoom;
        return {dh * pw / ph, dh};
    }
    // Fitting to the width also covers equal proportions.
    const double dw = fw * zoom;
    return {dw, dw * ph / pw};
}
} // namespace

QRectF CalculerComposerPhoto(double sw, double sh, double pw, double ph, double haut,
                             const QString &v, const QString &h, double zoom, bool etire)
{
    // Returns before any division by pw or ph.
    if (pw <= 0 || ph <= 0)
        return {};
    // For "D" the region is the left half's width; the x computed below adds fw to move the photo
    // into the right half.
    double fw = h == QLatin1String("D") ? idiv(sw, 2) : sw;
    double fh;
    if (v == QLatin1String("H") || v == QLatin1String("HS"))
        fh = sh;
    else if (v == QLatin1String("HH"))
        fh = idiv(sh, 3) * 2;
    else
        fh = idiv(sh, 2);
    // "C" halves the region again; with sw 800, sh 600 and vertical "B", the 800 x 300 region
    // becomes 400 x 150.
    if (h == QLatin1String("C")) {
        fh = idiv(fh, 2);
        fw = idiv(fw, 2);
    }
    // A stretched photo ignores both zoom and the position codes.
    if (etire)
        return QRectF(0, 0, fw, fh);

    // ajuster already multiplied by zoom, so a zoom of 0.95 leaves 0.9025 of the fitted size.
    const QSizeF d = ajuster(fw, fh, pw, ph, zoom) * zoom;
    const double dw = d.width(), dh = d.height();
    double x, y;
    if (h == QLatin1String("D")) {
        x = fw + idiv(fw - dw, 2);
        y = v == QLatin1String("B") ? fh + idiv(fh - dh, 2) : idiv(fh - dh, 2);
    } else if (h == QLatin1String("C")) {
        x = idiv(fw * 2 - dw, 2);
        y = fh + idiv(fh - dh, 2);
    } else {
        x = idiv(fw - dw, 2);
        if (v == QLatin1String("H"))
            y = idiv(fh - dh, 2);
        else if (v == QLatin1String("HS"))
            y = idiv(fh - dh, 2) + 20;
        else if (v == QLatin1String("HH"))
            y = sh * 0.25 + idiv(sh * 0.75 - dh, 2) + 25;
        else if (v == QLatin1String("BS"))
            y = haut + idiv(sh, 3) + idiv(fh - dh, 2);
        else
            y = fh + idiv(fh - dh, 2);
    }
    return QRectF(x, y, dw, dh);
}

QRectF CalculerPhotoBandeau(double sw, double sh, double pw, double ph, double gauche, double haut,
                            int index, const QString &code)
{
    if (pw <= 0 || ph <= 0)
        return {};
    // Only code "H" lays the pair side by side; every other code stacks the pair in horizontal
    // bands.
    const bool cote = code == QLatin1String("H");
    const double fw = cote ? idiv(sw - 2 * gauche, 2) : sw;
    const double fh = cote ? sh : idiv(sh, 2);
    QSizeF d = ajuster(fw, fh, pw, ph, 1);
    const double bande = idiv(sh, 4);
    if (cote) {
        d *= 0.95;
        // Index 1 is centred in the left region; any other index starts at fw + 1.5 gauche and is
        // not centred.
        const double x = index == 1 ? idiv(fw - d.width(), 2) : fw + gauche * 3 / 2;
        return QRectF(x, idiv(fh - d.height(), 2), d.width(), d.height());
    }
    // decalage is 0 or 1 and switches on the extra drop of 0.21 sh or 0.055 sh below.
    double decalage = 0; // the "BS" and "HS" bands sit lower
    if (code == QLatin1String("BS")) {
        d /= 1.6;
        decalage = 1;
    } else if (code == QLatin1String("HS")) {
        d /= 1.5;
        decalage = 1;
    } else {
        d /= 1.1;
    }
    const double x = idiv(fw - d.width(), 2);
    const double y = index == 1
                         ? sh * 0.21 * decalage + haut + idiv(bande * 3 - d.height(), 4)
                         : sh * 0.055 * decalage + haut + bande + idiv(bande * 4.1 - d.height(), 2);
    return QRectF(x, y, d.width(), d.height());
}

QRectF CalculerPhotoEtiquette(double sw, double sh, double pw, double ph, double zoom, bool etire)
{
    if (pw <= 0 || ph <= 0)
        return {};
    if (etire)
        return QRectF(0, 0, sw, sh);
    const QSizeF d = ajuster(sw, sh, pw, ph, 1) * zoom;
    return QRectF(idiv(sw - d.width(), 2), idiv(sh - d.height(), 2), d.width(), d.height());
}

QPainterPath MasqueAnneau(double w, double h)
{
    QPainterPath tout;
    tout.addRect(QRectF(0, 0, w, h));
    QPainterPath disque;
    disque.addEllipse(QRectF(0, 0, w, h));
    // The hole's sides are 67 / 489 of the picture's, so a 489 x 489 mask gets a 67 x 67 square
    // centred at 211.
    const double cw = w * 67.0 / 489.0, ch = h * 67.0 / 489.0;
    QPainterPath trou;
    trou.addRect(QRectF((w - cw) / 2, (h - ch) / 2, cw, ch));
    // The whole rectangle minus the disc leaves the four corners; adding the square turns it white
    // again inside the disc.
    return tout.subtracted(disque).united(trou);
}

// ---- Track list of the box jackets --------------------------------------------------------

RangeesPistes CalculerLignesPistes(int kind, const QString &style, double sh, int lignesParColonne)
{
    // At least one row, so the division below never uses zero.
    const int lignes = std::max(1, lignesParColonne);
    const bool cd = kind == 2;
    const bool classic = style == QLatin1String("Classic");
    RangeesPistes r;
    // The non-CD "Classic" list starts at 10 and shares the full height between the rows.
    if (!cd && classic) {
        r.haut = 10;
        r.hauteurLigne = idiv(sh, lignes);
        return r;
    }
    if (style == QLatin1String("ClassicInfo"))
        r.haut = cd ? 60 : 50;
    else if (style == QLatin1String("ClassicInfo2"))
        r.haut = cd ? 150 : kind == 1 ? 250 : 180;
    else
        // The CD's "Classic" and "CD"; the box covers have no other style.
        r.haut = 50;
    r.hauteurLigne = idiv(sh - r.haut + 10, lignes);
    return r;
}

// ---- The box jackets' pieces ------------------------------------------------------------

namespace {
// Fills only the fields every kind of step shares; the other builders add their kind's fields on
// top.
EtapeComposition etape(EtapeComposition::Genre genre, double h, double w, double gauche, double haut)
{
    EtapeComposition e;
    e.genre = genre;
    e.hauteur = h;
    e.largeur = w;
    e.gauche = gauche;
    e.haut = haut;
    return e;
}

EtapeComposition texte(EtapeComposition::Genre genre, double h, double w, double gauche, double haut,
                       const QString &style)
{
    EtapeComposition e = etape(genre, h, w, gauche, haut);
    e.style = style;
    return e;
}

EtapeComposition photo(double h, double w, int champ, double gauche, double haut, const QString &v,
                       const QString &hz, double zoom)
{
    EtapeComposition e = etape(EtapeComposition::Genre::Photo, h, w, gauche, haut);
    e.champ = champ;
    e.codeVertical = v;
    e.codeHorizontal = hz;
    e.zoom = zoom;
    return e;
}

// Both photos of a band, fields a and b.
void bandeau(std::vector<EtapeComposition> &out, double h, double w, int a, int b, double gauche, double haut,
             const QString &code)
{
    // Pushes two steps with the same size and place: index 1 for field a, then index 2 for field
    // b.
    for (int i = 1; i <= 2; ++i) {
        EtapeComposition e = etape(EtapeComposition::Genre::Bandeau, h, w, gauche, haut);
        e.champ = i == 1 ? a : b;
        e.codeVertical = code;
        e.index = i;
        out.push_back(e);
    }
}

// True when the option photoG reports -1; both back planners then plan the track list alone.
bool listeSeule(const OptionsDispo &d) { return d.photoG.est(-1); }
} // namespace

PlanDos PlanDosCd(const OptionsDispo &d, double L, double H, double T)
{
    using G = EtapeComposition::Genre;
    PlanDos plan;
    // The middle part is the card without its two spines.
    const double w = L - 2 * T;
    // With the track list alone, the picture is painted at its place with no downward offset.
    if (listeSeule(d)) {
        plan.etapes.push_back(texte(G::Pistes, H, w, 30, 30, QStringLiteral("Classic")));
        plan.decalage = 0;
        return plan;
    }
    auto &e = plan.etapes;
    const bool infos = d.infos0.est(-1);
    // The upper block takes a third of the height.
    const double tiers = idiv(H, 3);
    if (infos)
        e.push_back(texte(G::Infos, H, w, 30, 30, QStringLiteral("CD")));
    else if (d.options1.est(0))
        e.push_back(photo(tiers, w, 10, 30, 5, QStringLiteral("H"), QStringLiteral("G"), 0.95));
    else
        bandeau(e, tiers, w, 10, 11, 30, 30, QStringLiteral("H"));

    // The lower block takes the whole height, rounded by platform::vb::roundHalfEven instead of
    // being integer-divided.
    const double plein = platform::vb::roundHalfEven(H);
    if (d.infos1.est(-1)) {
        // The track list style follows what the upper block holds: information, one or two photos,
        // or neither.
        const QString style = infos ? QStringLiteral("ClassicInfo")
                              : (d.options1.est(0) || d.options1.est(1)) ? QStringLiteral("ClassicInfo2")
                                                                         : QStringLiteral("CD");
        e.push_back(texte(G::Pistes, H, w, 30, 30, style));
    } else if (d.options2.est(0)) {
        // One photo: one spine wider, its picture reaches under the right spine.
        e.push_back(photo(plein, L - T, 12, 30, 5, infos ? QStringLiteral("HS") : QStringLiteral("HH"),
                          QStringLiteral("G"), 0.93));
    } else {
        // The lower band's photos are fields 12 and 15 and use code "BS", whose offset depends on
        // haut (5).
        bandeau(e, plein, w, 12, 15, 30, 5, QStringLiteral("BS"));
    }
    return plan;
}

PlanDos PlanDosBoite(const OptionsDispo &d, double W, double H)
{
    using G = EtapeComposition::Genre;
    // P is kept mutable because the information block drops the later tops to 10.
    double P = 30;
    const double Q = 30;
    PlanDos plan;
    if (listeSeule(d)) {
        plan.etapes.push_back(texte(G::Pistes, H, W, Q, P, QStringLiteral("Classic")));
        plan.decalage = 0;
        return plan;
    }
    auto &e = plan.etapes;
    const bool infos = d.infos0.est(-1);
    const double haute = idiv(H, 3.45);
    if (infos) {
        e.push_back(texte(G::Infos, H, W, Q, P, QStringLiteral("Classic")));
        // The information block sets its top to 10.
        P = 10;
    } else if (d.options1.est(0)) {
        // The photo helper takes the left before the top, so this photo sits at left P and top Q -
        // 25 = 5.
        e.push_back(photo(haute, W, 10, P, Q - 25, QStringLiteral("H"), QStringLiteral("G"), 0.95));
    } else {
        bandeau(e, haute, W, 10, 11, P, Q, QStringLiteral("H"));
    }

    const double basse = idiv(H, 1.04);
    if (d.infos1.est(-1)) {
        const QString style = infos ? QStringLiteral("ClassicInfo")
                              : (d.options1.est(0) || d.options1.est(1)) ? QStringLiteral("ClassicInfo2")
                                                                         : QStringLiteral("Classic");
        e.push_back(texte(G::Pistes, H, W, Q, P, style));
    } else if (d.options2.est(0)) {
        e.push_back(photo(basse, W, 12, P, Q - 25, infos ? QStringLiteral("HS") : QStringLiteral("HH"),
                          QStringLiteral("G"), 0.93));
    } else {
        // After the information block the band uses code "B" (stacked, no extra drop); otherwise
        // it uses "HS".
        bandeau(e, basse, W, 12, 15, P, Q - 25, infos ? QStringLiteral("B") : QStringLiteral("HS"));
    }
    return plan;
}

std::vector<EtapeComposition> PlanFace(const QString &options3, const OptionDispo &options3Haut,
                                       const MesuresFace &m)
{
    const QString H = QStringLiteral("H"), B = QStringLiteral("B"), G = QStringLiteral("G"),
                  D = QStringLiteral("D");
    // Every front photo is 30 from the left with zoom 0.95; only the size, field, top and codes
    // vary.
    auto p = [](double h, double w, int champ, double haut, const QString &v, const QString &hz) {
        return photo(h, w, champ, 30, haut, v, hz, 0.95);
    };
    if (options3 == QLatin1String("0"))
        return {p(m.hauteur, m.largeur, 9, 5, H, G)};
    if (options3 == QLatin1String("1"))
        return {p(m.demiHauteur, m.largeur, 9, 5, H, G), p(m.hauteur, m.largeur, 16, 5, B, G)};
    if (options3 == QLatin1String("2")) {
        // A missing number counts as 0, so the wide photo goes to the top.
        const bool grandEnHaut = !options3Haut.valeur || *options3Haut.valeur == 0;
        if (grandEnHaut)
            return {p(m.demiHauteur, m.largeur, 9, 5, H, G), p(m.hauteur, m.demiLargeur, 16, 5, B, G),
                    p(m.hauteur, m.largeur, 17, 5, B, D)};
        return {p(m.demiHauteur, m.demiLargeur, 9, 5, H, G), p(m.demiHauteur, m.largeur, 16, 5, H, D),
                p(m.hauteurBasse, m.largeur, 17, 5, B, G)};
    }
    // The top pair sits 5 above its place and the bottom pair 50 below it.
    if (options3 == QLatin1String("3"))
        return {p(m.demiHauteur, m.demiLargeur, 9, -5, H, G), p(m.demiHauteur, m.largeur, 16, -5, H, D),
                p(m.hauteur, m.demiLargeur, 17, 50, B, G), p(m.hauteur, m.largeur, 18, 50, B, D)};
    // Text other than "0" to "3", including an empty string, gives no photo.
    return {};
}

GeometrieCd CalculerGeometrieCd(double origineX, double origineY, double X1, double Y1, double X2, double Y2,
                                double T, double L, double H, double C)
{
    GeometrieCd g;
    g.L = L;
    g.H = H;
    g.T = T;
    g.C = C;
    // Every back-card piece is placed from this corner.
    const double xd = origineX + X2, yd = origineY + Y2;
    g.dos = QRectF(xd, yd, L, H);
    g.milieu = QPointF(xd + T, yd + 10);
    g.largeurMilieu = L - 2 * T;
    g.trancheGauche = QPointF(xd, yd + 10);
    // The right spine starts T before the card's right edge.
    g.trancheDroite = QPointF(xd + L - T, yd + 10);
    // The strip is composed H long and T + 25 across, then turned upright.
    g.tranche = QSizeF(T + 25, H);
    g.face = QRectF(origineX + X1, origineY + Y1, C, C);
    return g;
}

GeometrieCouverture CalculerGeometrieCouverture(double origineX, double origineY, double H, double L, double T)
{
    GeometrieCouverture g;
    g.H = H;
    g.L = L;
    g.T = T;
    g.W = idiv(L - T, 2);
    // The cover is turned, so its rectangle is H wide and L high on the sheet.
    g.couverture = QRectF(origineX, origineY, H, L);
    g.dos = QPointF(origineX, origineY);
    g.tranche = QRectF(origineX, origineY + g.W, H, T);
    g.face = QPointF(origineX, origineY + g.W + T);
    g.hauteurTitre = T - 40;
    g.largeurTitre = H - 10;
    // The title needs a positive height and a width above 10.
    g.titre = g.hauteurTitre > 0 && g.largeurTitre - 10 > 0;
    // With T 500, H 7000 and L 10000, the height is 0.9 * 500 * 7000 / 4500 = 700, placed at x
    // origin + 6980 - 700.
    const double hauteurPhoto = 0.9 * T * H / (L / 2 - T);
    // The finiteness test rejects L / 2 == T, and the sign test rejects L / 2 < T.
    if (T > 0 && std::isfinite(hauteurPhoto) && hauteurPhoto > 0) {
        g.petitePhoto = QSizeF(T, hauteurPhoto);
        // Turned, the photo is hauteurPhoto wide; its right edge meets the
        // title picture's, H - 20 from the band's left.
        g.placePetitePhoto = QPointF(origineX + (H - 20) - hauteurPhoto, origineY + g.W);
    }
    return g;
}

std::optional<QRectF> PhotoTrancheTenue(const GeometrieCouverture &g)
{
    if (!g.petitePhoto)
        return std::nullopt;
    // On the sheet the band runs from the cover's bottom (left) to its top
    // (right), and the turned picture is petitePhoto's height long.
    const double longueur = g.petitePhoto->height();
    // Because the photo's right edge sits at H - 20 from the band's left, this always comes to 20:
    // the rectangle starts 20 below the held top end.
    const double finHaut = g.tranche.x() + g.H - (g.placePetitePhoto.x() + longueur);
    return QRectF(g.placePetitePhoto.y() - g.tranche.y(), finHaut, g.petitePhoto->width(), longueur);
}

QRectF PhotoDansTranche(double w, double h, double pw, double ph)
{
    // The codes "H" and "G" with zoom 1 make the photo fitted to the whole picture and centred.
    return CalculerComposerPhoto(w, h, pw, ph, 0, QStringLiteral("H"), QStringLiteral("G"), 1, false);
}
