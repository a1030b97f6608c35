#pragma once
// The CD jewel-box inlay print, on one portrait sheet: the back card (15.10 x
// 11.75 cm) with a spine strip at each end carrying the album title read
// upward, and the 12 cm square front cover, each on the jacket's background
// inside a red outline. The paper model gives the two pieces' corners and the
// spine width.

#include <QString>

// Names under which the model keeps the CD inlay's positions: the built-in
// keys hold them crossed ("-Y1" holds the front's left edge X1, "-Y2" its top
// Y1, "-X1" the back card's left edge X2, "-X2" its top Y2); a user model's
// columns hold them as named.
struct NomsModeleCd {
    QString X1, Y1, X2, Y2;
};
NomsModeleCd LongueursModeleCd(bool usine);

// The back card's height (11.75 cm) in twips: the length of its spine strips.
double HauteurDosCd();

void ImpressionBoitierCd();
