/*
 * Turns the editor's length texts into preview rectangles and lines in twips. centiemes reads each
 * text as hundredths of a centimetre. The Dessiner functions scale those hundredths against fixed
 * design sizes and centre or place the pieces in Pan_DVD. The disc and CD previews both go through
 * feuille and placerSurFeuille, so they share one sheet rectangle and one scale. Nothing is kept
 * between calls: each result is worked out again from the constants.
 */
#include "ApercuPapier.h"

#include "platform/ValueRules.h"

namespace apercu {

const std::array<QLineF, 7> kLignesDessin = {
    QLineF(2160, 5280, 2160, 5520), QLineF(4080, 5040, 4080, 5520), QLineF(720, 4800, 1200, 5280),
    QLineF(7680, 3360, 7680, 5400), QLineF(7560, 2400, 7680, 3360), QLineF(1200, 5280, 6960, 5280),
    QLineF(6960, 5280, 7440, 4800),
};

// Only the width of tag 1 is read here, to centre that tag under the cover.
const std::array<QRectF, 3> kTagsDessin = {
    QRectF(1560, 5520, 1215, 255), QRectF(3480, 5520, 1215, 255), QRectF(7080, 5400, 1215, 255)};

namespace {

// Half a difference, as the centring does it: made whole, halved, the
// fraction dropped.
double moitie(double difference) { return double(platform::vb::intDiv(difference, 2)); }

} // namespace

std::optional<int> centiemes(const QString &texte)
{
    QString t = texte.trimmed();
    // Every comma is dropped, not only the decimal one: "18,30" reads 1830 and "1,8,3" reads 183,
    // while "18" with no comma reads 18 hundredths.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<Boitier> DessinerBoitier(const QString &hauteur, const QString &largeur, const QString &tranche)
{
    const auto h = centiemes(hauteur), w = centiemes(largeur), t = centiemes(tranche);
    if (!h || !w || !t)
        return std::nullopt;
    Boitier b;
    // A 18,30 cm height maps to 4335 twips and a 27,30 cm width to 6855. For those lengths, left =
    // moitie(7575 - 6855) = 360 and top = moitie(4935 - 4335) = 300.
    const double hc = *h * 4335.0 / 1830.0;
    const double wc = *w * 6855.0 / 2730.0;
    const double wt = *t * 6855.0 / 2730.0;
    const double left = moitie(kPanDvd.width() - wc);
    const double top = moitie(kPanDvd.height() - hc);
    b.couverture = QRectF(left, top, wc, hc);
    // The spine is centred on its own width but takes the cover's top and height.
    b.tranche = QRectF(moitie(kPanDvd.width() - wt), top, wt, hc);

    const double px = kPanDvd.left(), py = kPanDvd.top();
    const double tagLargeur = kTagsDessin[1].width();
    // The tag is centred under the cover, and the qint64 cast drops the fraction. With wc 6855 and
    // left 360: 360 + 360 + 2820 = 3540.
    b.gaucheTag1 = px + left + double(qint64((wc - tagLargeur) / 2));
    const double bas = py + top + hc;
    const double milieu = px + double(qint64(kPanDvd.width() / 2));
    b.ligne1 = QLineF(milieu, bas, milieu, kLignesDessin[1].y2());
    b.ligne2 = QLineF(px + left + 100, bas, kLignesDessin[2].x2(), kLignesDessin[2].y2());
    b.ligne6 = QLineF(kLignesDessin[6].x1(), kLignesDessin[6].y1(), px + left + wc - 100, bas - 10);
    b.ligne4 = QLineF(px + left + wc, py + top + double(qint64(hc / 2)), kLignesDessin[4].x2(), kLignesDessin[4].y2());
    return b;
}

QRectF feuille()
{
    // The sheet is the panel width less 800, with the A4 ratio giving its height, so it is 6775
    // wide with a left offset of moitie(800) = 400.
    const double w = kPanDvd.width() - 800;
    const double h = w * 2100.0 / 2970.0;
    return QRectF(moitie(kPanDvd.width() - w), moitie(kPanDvd.height() - h), w, h);
}

double echelleFeuille() { return feuille().width() / 2970.0; }

QRectF placerSurFeuille(double largeur, double hauteur, int gauche, int haut)
{
    const QRectF f = feuille();
    const double s = echelleFeuille();
    // The turn is applied here: haut moves the piece right from the sheet's left edge, and gauche
    // lifts it from the sheet's bottom. Only the offsets are scaled; largeur and hauteur are
    // already drawn sizes. For example, gauche 0 with haut 1000 puts the piece on the bottom edge,
    // about 2281 twips in.
    return QRectF(f.left() + haut * s, f.top() + f.height() - hauteur - gauche * s, largeur, hauteur);
}

std::optional<Cercles> DessinerCercle(const QString &gauche1, const QString &haut1, const QString &gauche2,
                                      const QString &haut2)
{
    const auto g1 = centiemes(gauche1), h1 = centiemes(haut1), g2 = centiemes(gauche2), h2 = centiemes(haut2);
    if (!g1 || !h1 || !g2 || !h2)
        return std::nullopt;
    Cercles c;
    c.feuille = feuille();
    // The disc is 1160 hundredths (11,6 cm) across, at the sheet's 2100-hundredths side scale.
    const double d = c.feuille.height() * 1160.0 / 2100.0;
    c.disque[0] = placerSurFeuille(d, d, *g1, *h1);
    c.disque[1] = placerSurFeuille(d, d, *g2, *h2);
    return c;
}

double hauteurDos() { return feuille().height() * 1510.0 / 2100.0; }

std::optional<CadresCd> DessinerCadreCd(const QString &gauche1, const QString &haut1, const QString &gauche2,
                                        const QString &haut2, double hauteurTranche)
{
    const auto g1 = centiemes(gauche1), h1 = centiemes(haut1), g2 = centiemes(gauche2), h2 = centiemes(haut2);
    if (!g1 || !h1 || !g2 || !h2)
        return std::nullopt;
    CadresCd c;
    c.feuille = feuille();
    const double cote = c.feuille.height() * 1200.0 / 2100.0;
    const double dosLargeur = c.feuille.height() * 1175.0 / 2100.0;
    c.face = placerSurFeuille(cote, cote, *g1, *h1);
    c.dos = placerSurFeuille(dosLargeur, hauteurDos(), *g2, *h2);
    c.tranche[0] = QRectF(c.dos.left(), c.dos.top(), dosLargeur, hauteurTranche);
    // The lower strip's bottom falls 10 twips below the back card's bottom edge.
    c.tranche[1] = QRectF(c.dos.left(), c.dos.top() + c.dos.height() - hauteurTranche + 10, dosLargeur, hauteurTranche);
    return c;
}

std::optional<double> AjusterApercu(const QString &tranche, double hauteurDosDessine)
{
    const auto t = centiemes(tranche);
    if (!t)
        return std::nullopt;
    // With hauteurDos(), the factor hauteurDosDessine / 1510 equals echelleFeuille(), so "0,70"
    // gives 70 hundredths at the sheet's scale, about 160 twips.
    return *t * (hauteurDosDessine / 1510.0);
}

} // namespace apercu
