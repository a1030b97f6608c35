#pragma once
// The disc label print: one disc of 11.6 cm on a landscape label sheet, at
// the place chosen on the label page, carrying the jacket's background and
// the chosen photo cut to the ring, inside a red square outline.

#include <QString>

// The label's place on the page (twips): the disc square's left and top edges
// from the model lengths L (left) and B (distance from the page's bottom
// edge), the page origins and the page height.
struct PlaceEtiquette {
    double gauche = 0;
    double haut = 0;
};
PlaceEtiquette CalculerPlaceEtiquette(double L, double B, double origineX, double origineY,
                                      double hauteurPage, double disque);

// The model lengths giving (B, L) for a disc place: a built-in model keeps
// them under "Y1"/"X1" (first place) or "Y2"/"X2"; a user model's columns are
// crossed: x1 and X2 hold the bottom distances, y1 and Y2 the left positions.
struct NomsPlaceEtiquette {
    QString bas;
    QString gauche;
};
NomsPlaceEtiquette LongueursPlaceEtiquette(bool usine, int position);

void ImpressionEtiquette();
