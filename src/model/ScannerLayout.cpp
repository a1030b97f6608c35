/*
 * Lays out the scanner page in twips from the frame size: the picture frame L, the picture
 * rectangles P and SS inside it, the progress bar's top, and seven buttons in two rows around the
 * frame. It also fits an acquired or loaded picture into a frame while keeping its proportions.
 * Both functions return nothing when a size leaves no room.
 */
#include "model/ScannerLayout.h"

#include "platform/ValueRules.h"

namespace scanner {

using platform::vb::intDiv;

std::optional<Disposition> DisposerPage(double FW, double FH)
{
    const double mx = kMargeGauche, my = kMargeHaut;
    if (!(FW - 2 * mx > 0) || !(FH - 2 * my > 0))
        return std::nullopt;
    Disposition d;
    d.L.Left = 700;
    d.L.Width = FW - 2 * mx;
    d.L.Height = FH - 2 * my;
    // The frame is centred vertically on the margin band, shifted down by the title and up by 200.
    d.L.Top = kHauteurTitre + double(intDiv(FH - d.L.Height, 2)) - 200;
    d.P = {d.L.Left + 10, d.L.Top + 10, d.L.Width, d.L.Height};
    d.SS = {d.L.Left + 10, d.L.Top + 10, d.L.Width - 30, d.L.Height - 30};
    d.PbTop = d.P.Top + d.P.Height - 10;
    d.PbCadreWidth = d.L.Width;

    const Rect &cadre = d.L;
    // The widths come from kLargeursBoutons by index; the heights are all kHauteurBouton.
    for (int i = 0; i < 7; ++i) {
        d.Boutons[size_t(i)].Width = kLargeursBoutons[size_t(i)];
        d.Boutons[size_t(i)].Height = kHauteurBouton;
    }
    auto &b = d.Boutons;
    // Upper row: save on the frame's left, the two turns on its right.
    b[2].Top = b[3].Top = b[4].Top = 840;
    b[2].Left = cadre.Left;
    b[4].Left = cadre.Left + cadre.Width - b[4].Width;
    // Button 3 sits to the left of button 4, separated by button 4's width plus 450.
    b[3].Left = b[4].Left - b[4].Width - 450;
    // Lower row, under the frame: mirrors at both ends, open and scan between.
    const double bas = cadre.Top + cadre.Height + 100;
    b[0].Top = b[1].Top = b[5].Top = b[6].Top = bas;
    b[5].Left = cadre.Left;
    b[6].Left = cadre.Left + cadre.Width - b[6].Width;
    // The open and scan buttons keep fixed lefts whatever the frame's width.
    b[1].Left = 3650;
    b[0].Left = 5400;
    return d;
}

std::optional<Rect> AjusterPhoto(const Rect &cadre, double x, double y, bool acquisition)
{
    if (!(x > 0) || !(y > 0) || !(cadre.Width > 0) || !(cadre.Height > 0))
        return std::nullopt;
    Rect r;
    if (cadre.Height / cadre.Width < y / x) {
        // An acquired picture keeps the frame's full height; a loaded one is 10 twips shorter.
        r.Height = acquisition ? cadre.Height : cadre.Height - 10;
        r.Width = (x / y) * cadre.Height;
    } else {
        r.Width = cadre.Width - 10;
        r.Height = (y / x) * r.Width;
    }
    r.Left = cadre.Left + double(intDiv(cadre.Width - r.Width, 2));
    r.Top = cadre.Top + double(intDiv(cadre.Height - r.Height, 2));
    return r;
}

} // namespace scanner
