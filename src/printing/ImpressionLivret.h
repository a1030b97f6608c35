#pragma once
// The booklet print: two square pages of 12 cm, one above the other on a
// portrait sheet, each on the jacket's background inside a red outline. The
// upper page is the booklet page the editor shows (from DebutLivretAffiche),
// the lower one the page after it, each with the rows a page holds on screen
// (LignesParPage), both kept by the booklet page.

#include <QString>

class ScratchPicture;

// Rows of one booklet page for this print: the count the booklet page keeps
// in LignesParPage, at least 1.
int LignesParPageLivretImpression();

// Draws one booklet page's track rows into picture (sized largeur x hauteur
// twips, pixel scale) over what it holds; demi "H" the upper page, any other
// the lower one.
void DessinerPistesLivret(ScratchPicture &picture, double largeur, double hauteur, double gauche,
                          double haut, const QString &demi);

void ImpressionLivret();
