#pragma once
// Layout of the print-margin page, in twips (fractions kept, as the
// proportions give them): the panel that holds the number
// labels and the preview, the four bars of the preview frame and the sheet
// that moves inside it by one step per millimetre of offset.
//
// The bars keep the proportions of their design (195 x 4815 for the
// horizontal ones, 6255 x 195 for the vertical ones): the horizontal bars take
// the width left beside the explanation box, the vertical ones the panel's
// height less their top margin twice. The right bar's width stands for 7 mm,
// and so does the bottom bar's height: one step is that length, made whole
// (halves to even) and divided by 7 with the remainder dropped.

#include <QRectF>

namespace marges {

// Design places in the panel's coordinates.
inline constexpr double kGaucheBarres = 5400;  // left of the left bar and of both horizontal bars
inline constexpr double kHautBarres = 165;     // top of the top bar and of both vertical bars
inline constexpr double kGaucheBoite = 360;    // the explanation box beside the preview
inline constexpr double kHautBoite = 3360;
inline constexpr double kLargeurBoite = 4695;
inline constexpr double kHauteurBoite = 2115;
inline constexpr double kGauchePanneau = 250;
// Below this page width the page is not laid out.
inline constexpr double kLargeurMinimale = 1000;

struct DispositionMarges {
    QRectF panneau;     // P(2), in the page
    QRectF barreHaut;   // ST(3), in the panel
    QRectF barreBas;    // ST(2)
    QRectF barreGauche; // SG(3)
    QRectF barreDroite; // SG(2)
    double largeurFeuille = 0;
    double hauteurFeuille = 0;
    double pasHorizontal = 0;  // twips per millimetre, horizontal axis
    double pasVertical = 0;
};

// The layout for a page of that size under a title band of that height; no
// result below the minimal width.
bool CalculerDispositionMarges(double largeurPage, double hauteurPage, double hauteurTitre,
                               DispositionMarges &resultat);

// One millimetre at the preview's scale, for a bar of that length standing
// for 7 mm.
double PasMarge(double longueurBarre);
// Where the sheet's edge goes for an offset: the bar's inner edge plus one
// step per millimetre (a negative offset moves it over the bar).
double PositionFeuille(double bordInterieur, double longueurBarre, int millimetres);

// The sheet's left and top edges for offsets in millimetres.
double GaucheFeuille(const DispositionMarges &d, int millimetres);
double HautFeuille(const DispositionMarges &d, int millimetres);

} // namespace marges
