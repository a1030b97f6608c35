#include "PrintLayout.h"

#include "platform/ValueRules.h"

#include <QSize>

#include <algorithm>
#include <cmath>

GrilleMosaique CalculerMosaique(double largeurCible, double hauteurCible, QSizeF tuile, double limiteX)
{
    GrilleMosaique g;
    g.tuile = tuile;
    if (tuile.width() <= 0 || tuile.height() <= 0 || largeurCible < 0 || hauteurCible < 0)
        return g;
    g.colonnes = static_cast<long long>(std::floor(largeurCible / tuile.width())) + 1;
    g.lignes = static_cast<long long>(std::floor(hauteurCible / tuile.height())) + 1;
    if (limiteX != 0) {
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
    return QSizeF(std::round(pixels.width() * 15.0 / unit), pixels.height() * 15.0 / unit);
}

bool PointsRotation(int mode, double w, double h, std::array<QPointF, 3> &points)
{
    switch (mode) {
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
    const QPointF a = (p[1] - p[0]) / w; // along the source's x
    const QPointF b = (p[2] - p[0]) / h; // along the source's y
    return QTransform(a.x(), a.y(), b.x(), b.y(), p[0].x(), p[0].y());
}

CellulesPiste CalculerCellulesPiste(double sw, int c, int n)
{
    using platform::vb::intDiv;
    CellulesPiste r;
    if (n < 1)
        n = 1;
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
    const long long parPage = (long long)lignes * colonnes;
    const long long debut = premiere + (basse ? parPage : 0);
    for (long long i = debut; i < nombrePistes && i < debut + parPage; ++i) {
        const long long k = i - debut;
        out.push_back({int(i), int(k / lignes), int(k % lignes)});
    }
    return out;
}
