/*
 * Computes the placements the print jobs draw with: texture tiling, the corner points and matrix
 * of a turn, track cells and track positions, photo rectangles and the label's ring mask. Each
 * function is a plain calculation on its arguments and shares no state with the others, so the
 * calls may come in any order. Many divisions go through idiv, the whole-number division of
 * platform::vb.
 */
#include "PrintLayout.h"

#include "platform/ValueRules.h"

#include <QSize>

#include <algorithm>
#include <cmath>

GrilleMosaique CalculerMosaique(double largeurCible, double hauteurCible, QSizeF tuile, double limiteX)
{
    GrilleMosaique g;
    g.tuile = tuile;
    // A tile without size or a negative target leaves zero columns, zero rows and an empty zone.
    if (tuile.width() <= 0 || tuile.height() <= 0 || largeurCible < 0 || hauteurCible < 0)
        return g;
    // Whole tiles plus one: a target 100 wide with tiles of 30 gives floor(3.33) + 1 = 4 columns,
    // the fourth cut at 100.
    g.colonnes = static_cast<long long>(std::floor(largeurCible / tuile.width())) + 1;
    g.lignes = static_cast<long long>(std::floor(hauteurCible / tuile.height())) + 1;
    if (limiteX != 0) {
        // Keeps the columns whose left edge (index times tile width) is at most limiteX: a limit
        // of 45 with tiles of 30 keeps 2 (edges 0 and 30), and a negative limit keeps none.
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
    if (unit <= 0)
        return QSizeF();
    // Only the width is rounded: 10 pixels at unit 20 give a tile 8 wide and 7.5 high.
    return QSizeF(std::round(pixels.width() * 15.0 / unit), pixels.height() * 15.0 / unit);
}

bool PointsRotation(int mode, double w, double h, std::array<QPointF, 3> &points)
{
    switch (mode) {
    // Mode 0 sends the upper-right corner to the origin, so the turned picture is h wide and w
    // high.
    case 0: points = {QPointF(0, w), QPointF(0, 0), QPointF(h, w)}; return true;
    case 1: points = {QPointF(w, h), QPointF(0, h), QPointF(w, 0)}; return true;
    case 2: points = {QPointF(h, 0), QPointF(h, w), QPointF(0, 0)}; return true;
    case 3: points = {QPointF(0, h), QPointF(w, h), QPointF(0, 0)}; return true;
    case 4: points = {QPointF(w, 0), QPointF(0, 0), QPointF(w, h)}; return true;
    default: return false;
    }
}

QTransform TransformationRotation(const std::array<QPointF, 3> &p, double w, double h)
{
    if (w <= 0 || h <= 0)
        return QTransform(0, 0, 0, 0, 0, 0);
    // Each source axis is scaled onto its edge from P0, so (w, 0) lands on P1 and (0, h) on P2.
    // For mode 1 with w 4 and h 2, this maps (x, y) to (4 - x, 2 - y).
    const QPointF a = (p[1] - p[0]) / w; // along the source's x
    const QPointF b = (p[2] - p[0]) / h; // along the source's y
    return QTransform(a.x(), a.y(), b.x(), b.y(), p[0].x(), p[0].y());
}

CellulesPiste CalculerCellulesPiste(double sw, int c, int n)
{
    using platform::vb::intDiv;
    CellulesPiste r;
    // Fewer than one column counts as one, so the divisions by n never divide by zero.
    if (n < 1)
        n = 1;
    // With sw 600, two columns and c 0, the number runs from 5 to 295, the title from 37 to 245
    // and the duration from 255.
    r.numeroGauche = 5.0 * (c + 1) + double(c) * double(intDiv(sw - 5.0 * c, n));
    r.numeroDroite = double(c + 1) * double(intDiv(sw - 10, n));
    const double colonne = double(intDiv(sw, n));
    r.titreGauche = c * colonne + 5.0 * (c + 1) + 32;
    r.titreDroite = (c + 1) * colonne - 55;
    r.dureeGauche = (c + 1) * colonne - 45;
    r.dureeDroite = r.dureeGauche + double(intDiv(sw + 35.0 * (c + 3), n));
    return r;
}

std::vector<PlacePiste> PistesPageLivret(int nombrePistes, int premiere, int lignes, int colonnes, bool basse)
{
    std::vector<PlacePiste> out;
    if (lignes < 1 || colonnes < 1 || premiere < 0)
        return out;
    // The product is taken in long long, so a large rows-by-columns count cannot overflow int.
    const long long parPage = (long long)lignes * colonnes;
    // The lower page skips one full page: 10 rows, 2 columns and premiere 0 put tracks 20 to 39
    // there, with track 25 in column 0, row 5.
    const long long debut = premiere + (basse ? parPage : 0);
    for (long long i = debut; i < nombrePistes && i < debut + parPage; ++i) {
        const long long k = i - debut;
        out.push_back({int(i), int(k / lignes), int(k % lignes)});
    }
    return out;
}

// ---- Photo composition ------------------------------------------------------------------

namespace {
double idiv(double a, double b) { return double(platform::vb::intDiv(a, b)); }

// The photo fitted into fw x fh keeping its proportions (relatively taller
// than the region: fitted to the height, else to the width), times zoom.
QSizeF ajuster(double fw, double fh, double pw, double ph, double zoom)
{
    // fh / fw < ph / pw, without dividing by a zero-sized region.
    if (fh * pw < ph * fw) {
        const double dh = fh * zoom;
        return {dh * pw / ph, dh};
    }
    // Otherwise the width sets the scale: a 200 x 100 photo in a 100 x 100 region gives 100 x 50
    // times zoom.
    const double dw = fw * zoom;
    return {dw, dw * ph / pw};
}
} // namespace

QRectF CalculerComposerPhoto(double sw, double sh, double pw, double ph, double haut,
                             const QString &v, const QString &h, double zoom, bool etire)
{
    if (pw <= 0 || ph <= 0)
        return {};
    // The region comes first: "D" halves the width and the vertical code picks the height, then
    // "C" halves both.
    double fw = h == QLatin1String("D") ? idiv(sw, 2) : sw;
    double fh;
    if (v == QLatin1String("H") || v == QLatin1String("HS"))
        fh = sh;
    else if (v == QLatin1String("HH"))
        fh = idiv(sh, 3) * 2;
    else
        fh = idiv(sh, 2);
    if (h == QLatin1String("C")) {
        fh = idiv(fh, 2);
        fw = idiv(fw, 2);
    }
    if (etire)
        return QRectF(0, 0, fw, fh);

    const QSizeF d = ajuster(fw, fh, pw, ph, zoom) * zoom;
    const double dw = d.width(), dh = d.height();
    double x, y;
    if (h == QLatin1String("D")) {
        // With sw 400, sh 300, codes "B" and "D", and a square 100-pixel photo at zoom 1: the
        // region is 200 x 150, the photo 150 x 150, placed at (225, 150).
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
    // Code "H" fits each photo into half the margin-reduced width at full height; any other code
    // fits it into the full width and half the height.
    const bool cote = code == QLatin1String("H");
    const double fw = cote ? idiv(sw - 2 * gauche, 2) : sw;
    const double fh = cote ? sh : idiv(sh, 2);
    QSizeF d = ajuster(fw, fh, pw, ph, 1);
    const double bande = idiv(sh, 4);
    if (cote) {
        d *= 0.95;
        // Index 1 is centred in the left half; any other index starts at fw + 1.5 gauche.
        const double x = index == 1 ? idiv(fw - d.width(), 2) : fw + gauche * 3 / 2;
        return QRectF(x, idiv(fh - d.height(), 2), d.width(), d.height());
    }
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
    // Zoom is applied once here, after a fit at scale 1, and the result is centred.
    const QSizeF d = ajuster(sw, sh, pw, ph, 1) * zoom;
    return QRectF(idiv(sw - d.width(), 2), idiv(sh - d.height(), 2), d.width(), d.height());
}

QPainterPath MasqueAnneau(double w, double h)
{
    QPainterPath tout;
    tout.addRect(QRectF(0, 0, w, h));
    QPainterPath disque;
    disque.addEllipse(QRectF(0, 0, w, h));
    // The hole's side is 67 / 489 of each dimension: 67 pixels on a 489-pixel picture, placed at
    // (211, 211).
    const double cw = w * 67.0 / 489.0, ch = h * 67.0 / 489.0;
    QPainterPath trou;
    trou.addRect(QRectF((w - cw) / 2, (h - ch) / 2, cw, ch));
    // The square lies inside the disc, so uniting it after the subtraction adds it back as covered
    // white.
    return tout.subtracted(disque).united(trou);
}

// ---- Track list of the box jackets --------------------------------------------------------

RangeesPistes CalculerLignesPistes(int kind, const QString &style, double sh, int lignesParColonne)
{
    // At least one row per column keeps the divisions below from dividing by zero.
    const int lignes = std::max(1, lignesParColonne);
    const bool cd = kind == 2;
    const bool classic = style == QLatin1String("Classic");
    RangeesPistes r;
    if (!cd && classic) {
        r.haut = 10;
        // Only the box covers' "Classic" starts at 10 with the full height shared; every other
        // case shares sh - haut + 10.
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

std::vector<PlacePiste> PistesEnColonnes(int nombrePistes, int lignes, int colonnes)
{
    std::vector<PlacePiste> out;
    if (lignes < 1 || colonnes < 1 || nombrePistes <= 0)
        return out;
    // Filled column by column: 7 tracks in 3 rows of 2 columns place 6, with track 4 in column 1,
    // row 1, and track 6 left out.
    const long long places = std::min<long long>(nombrePistes, static_cast<long long>(lignes) * colonnes);
    out.reserve(size_t(places));
    for (long long i = 0; i < places; ++i)
        out.push_back({int(i), int(i / lignes), int(i % lignes)});
    return out;
}
