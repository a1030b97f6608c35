#pragma once
// The to-scale previews of the paper-model editor, as pure functions over
// twips: given the lengths shown in the value lists they give the place of
// every preview piece, tag and dimension line. The window only applies them.
//
// Lengths are centimetre texts ("18,30"); the comma is dropped, so the text
// reads as hundredths of a centimetre (1830). An empty text, or one that is
// not a number, draws nothing: the functions give no result and the window
// leaves every piece where it was.
//
// Pieces lie in Pan_DVD (at 360, 240 in the preview area DVD, 7575 x 4935);
// tags and lines lie in DVD, so Pan_DVD's place is added to theirs.
//
// The A4 sheet is shown a quarter turn anticlockwise: the page's top edge is
// the sheet's left side, its left edge the sheet's bottom side; "Haut" runs to
// the right, "Gauche" upwards. A piece beyond the sheet is placed there all
// the same (only Pan_DVD clips).

#include <QLineF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

namespace apercu {

constexpr QRectF kPanDvd{360, 240, 7575, 4935};

// Design ends of the dimension lines Line2 (0) to (6) and design places of
// the tags L (0) to (2) (1215 x 255).
extern const std::array<QLineF, 7> kLignesDessin;
extern const std::array<QRectF, 3> kTagsDessin;

// Hundredths of a centimetre of a length text; nothing for an empty or
// non-numeric text.
std::optional<int> centiemes(const QString &texte);

// Box cover of the DVD and slim boxes.
struct Boitier {
    QRectF couverture;  // Shape, in Pan_DVD
    QRectF tranche;     // CentreDVD, in Pan_DVD
    double gaucheTag1;  // Left of L (1), in DVD
    QLineF ligne1, ligne2, ligne4, ligne6; // Line2 (1), (2), (4), (6), in DVD
};
std::optional<Boitier> DessinerBoitier(const QString &hauteur, const QString &largeur, const QString &tranche);

// The turned A4 sheet in Pan_DVD and its scale (twips per hundredth of cm).
QRectF feuille();
double echelleFeuille();
// A piece of drawn size (largeur x hauteur) placed by Gauche and Haut
// (hundredths of a centimetre) on the sheet.
QRectF placerSurFeuille(double largeur, double hauteur, int gauche, int haut);

// Disc label sheet: the two discs (Cercle 0, 1).
struct Cercles {
    QRectF feuille;
    std::array<QRectF, 2> disque;
};
std::optional<Cercles> DessinerCercle(const QString &gauche1, const QString &haut1, const QString &gauche2,
                                      const QString &haut2);

// CD inlay sheet: the front (CadreCd 0), the back card (CadreCd 1) and its two
// spine strips (CadreCD_Bis 0 at its upper end, 1 at its lower end, 10 twips
// lower), the strips hauteurTranche high.
struct CadresCd {
    QRectF feuille;
    QRectF face, dos;
    std::array<QRectF, 2> tranche;
};
std::optional<CadresCd> DessinerCadreCd(const QString &gauche1, const QString &haut1, const QString &gauche2,
                                        const QString &haut2, double hauteurTranche);

// Drawn back-card height.
double hauteurDos();
// Height of the CD spine strips for a spine of t hundredths (the text without
// its comma, "0070"), on a back card drawn hauteurDos high; nothing for an
// empty or non-numeric text.
std::optional<double> AjusterApercu(const QString &tranche, double hauteurDosDessine);

} // namespace apercu
