/*
 * Sizes the margin page's panel and preview bars from the page size, and converts millimetre
 * offsets into sheet edges using steps taken from the bars. CalculerDispositionMarges must fill
 * the layout before GaucheFeuille and HautFeuille read it.
 */
#include "model/MarginsLayout.h"

#include "platform/ValueRules.h"

namespace marges {

namespace {
// The design proportions of the bars, height by width.
constexpr double kHauteurBarreH = 195, kLargeurBarreH = 4815;
constexpr double kHauteurBarreV = 6255, kLargeurBarreV = 195;
} // namespace

bool CalculerDispositionMarges(double largeurPage, double hauteurPage, double hauteurTitre,
                               DispositionMarges &d)
{
    // d is left untouched when there is no result.
    if (largeurPage < kLargeurMinimale)
        return false;
    d.panneau = QRectF(kGauchePanneau, hauteurTitre + 250, largeurPage - 500, hauteurPage - 500 - hauteurTitre);

    // For a page 15000 wide, the panel is 14500 wide and w = 14500 - 720 - 4695 = 9085. hBarre is
    // then 9085 x 195 / 4815, about 367.9.
    const double w = d.panneau.width() - 2 * kGaucheBoite - kLargeurBoite;
    const double hBarre = w * kHauteurBarreH / kLargeurBarreH;
    const double h = d.panneau.height() - 2 * kHautBarres;
    const double lBarre = h * kLargeurBarreV / kHauteurBarreV;

    // The bottom bar's lower edge 10 twips below the right bar's, the right
    // bar's right edge 10 twips right of the bottom bar's.
    const double hautBas = h - hBarre + kHautBarres + 10;
    const double gaucheDroite = w - lBarre + kGaucheBarres + 10;
    d.barreHaut = QRectF(kGaucheBarres, kHautBarres, w, hBarre);
    d.barreBas = QRectF(kGaucheBarres, hautBas, w, hBarre);
    d.barreGauche = QRectF(kGaucheBarres, kHautBarres, lBarre, h);
    d.barreDroite = QRectF(gaucheDroite, kHautBarres, lBarre, h);

    d.largeurFeuille = gaucheDroite - d.barreGauche.x() - lBarre;
    d.hauteurFeuille = hautBas - d.barreHaut.y() - hBarre + 5;
    // Horizontal steps come from the vertical bars' width, and vertical steps from the horizontal
    // bars' height, each standing for 7 mm. A bar 200 twips wide gives 28 per millimetre.
    d.pasHorizontal = PasMarge(lBarre);
    d.pasVertical = PasMarge(hBarre);
    return true;
}

double PasMarge(double longueurBarre)
{
    return double(platform::vb::intDiv(longueurBarre, 7));
}

double PositionFeuille(double bordInterieur, double longueurBarre, int millimetres)
{
    return bordInterieur + millimetres * PasMarge(longueurBarre);
}

double GaucheFeuille(const DispositionMarges &d, int millimetres)
{
    return PositionFeuille(d.barreGauche.right(), d.barreDroite.width(), millimetres);
}

double HautFeuille(const DispositionMarges &d, int millimetres)
{
    return PositionFeuille(d.barreHaut.bottom(), d.barreBas.height(), millimetres);
}

} // namespace marges
