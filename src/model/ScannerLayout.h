#pragma once
// The scanner page's geometry as pure functions in twips: where the frame,
// its panels and the two button rows go for a page size, and where the
// picture lands when it is fitted into the frame.
//
// The frame keeps the margins the page's first placement leaves (710 across,
// 1130 down), whatever the number of resizes: at W x H it lies at
// (700, 1530), W - 1420 by H - 2260. A page with no room for it (W <= 1420 or
// H <= 2260) is not laid out beyond the background.

#include <array>
#include <optional>

namespace scanner {

struct Rect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rect &) const = default;
};

// Widths of the seven buttons (index 0 to 6); every button is 540 high.
constexpr std::array<double, 7> kLargeursBoutons{3015, 1695, 3735, 3135, 3015, 2895, 2775};
constexpr double kHauteurBouton = 540;
constexpr double kHauteurTitre = 600;
constexpr double kMargeGauche = 710;
constexpr double kMargeHaut = 1130;

struct Disposition {
    Rect L;          // frame area; Cadre and CadreListe(2) take the same
    Rect P;          // panel 10 twips right and down of L
    Rect SS;
    double PbTop = 0; // Pb and PbCadre
    double PbCadreWidth = 0;
    std::array<Rect, 7> Boutons{};
};

// The layout of a page of FW x FH twips; nothing when it has no room.
std::optional<Disposition> DisposerPage(double FW, double FH);

// Where the picture of x by y twips lands in the frame. The display fit
// leaves 10 twips of the limiting side; the acquisition's own fit gives a
// relatively taller picture the frame's full height. Nothing when a size is
// not positive.
std::optional<Rect> AjusterPhoto(const Rect &cadre, double x, double y, bool acquisition = false);

} // namespace scanner
