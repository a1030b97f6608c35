#pragma once
// The booklet print: two square pages of 12 cm, one above the other on a
// portrait sheet, each on the jacket's background inside a red outline. The
// upper page is the booklet page the editor shows (from DebutLivretAffiche,
// kept by the booklet page; the first page when it was never shown), the
// lower one the page after it, each with the rows the booklet's design gives
// a page (LignesParPageLivret), as on screen.

#include <QString>

class ScratchPicture;

// Draws one booklet page's track rows into picture (sized largeur x hauteur
// twips, pixel scale) over what it holds; demi "H" the upper page, any other
// the lower one.
void DessinerPistesLivret(ScratchPicture &picture, double largeur, double hauteur, double gauche,
                          double haut, const QString &demi);

void ImpressionLivret();
