#pragma once
// The web search page's geometry as pure functions in twips: the browser
// frame, the photo frame group, the browser and the bottom band for a page
// size, and the fit of a dropped picture into its photo frame.

#include "model/ScannerLayout.h"

#include <optional>

namespace plugins {

using scanner::Rect;

// Design sizes the layout keeps.
constexpr double kHauteurTitre = 600;
constexpr double kHauteurBas = 615;
constexpr double kHauteurPhotos = 1635;
constexpr double kGaucheFrame = 120;
constexpr double kHautNavigateur = 300;

struct Disposition {
    Rect Frame1;
    Rect Frame2;
    Rect WB;      // inside Frame1
    double BasTop = 0;
};

// The layout of a page of W x H twips; nothing under 1000 twips wide (only
// the background follows then).
std::optional<Disposition> DisposerPage(double W, double H);

// Where a picture of W x H twips lands in a photo frame of FW x FH (relative
// to the frame); nothing when a size is not positive.
std::optional<Rect> AjusterPhoto(double FW, double FH, double W, double H);

} // namespace plugins
