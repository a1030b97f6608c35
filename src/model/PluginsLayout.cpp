/*
 * Computes the web search page's rectangles in twips from the page size and fits a dropped picture
 * into its photo frame while keeping its proportions. Both functions are pure and return nothing
 * when a size cannot be laid out.
 */
#include "model/PluginsLayout.h"

#include "platform/ValueRules.h"

namespace plugins {

using platform::vb::intDiv;

std::optional<Disposition> DisposerPage(double W, double H)
{
    if (W < 1000)
        return std::nullopt;
    Disposition d;
    d.Frame1.Left = kGaucheFrame;
    d.Frame1.Width = W - 2 * kGaucheFrame;
    // The browser frame gets the height that is left after the title, the bottom band, the photo
    // strip and 200 twips of gaps; for H 9000 that is 9000 - 600 - 200 - 615 - 1635 = 5950.
    d.Frame1.Height = H - kHauteurTitre - 200 - kHauteurBas - kHauteurPhotos;
    d.Frame1.Top = kHauteurTitre + 100;
    d.Frame2 = {d.Frame1.Left, d.Frame1.Top + d.Frame1.Height, d.Frame1.Width, kHauteurPhotos};
    d.WB = {20, kHautNavigateur, d.Frame1.Width - 50, d.Frame1.Height - kHautNavigateur - 40};
    d.BasTop = H - kHauteurBas;
    return d;
}

std::optional<Rect> AjusterPhoto(double FW, double FH, double W, double H)
{
    if (!(W > 0) || !(H > 0) || !(FW > 0) || !(FH > 0))
        return std::nullopt;
    const double Hc = FH - 100;
    Rect r;
    // A picture relatively taller than the frame's usable height is fitted to the height;
    // otherwise it is fitted to the width.
    if (Hc / FW < H / W) {
        r.Height = FH - 200;
        r.Width = Hc * W / H;
    } else {
        r.Width = FW - 100;
        r.Height = r.Width * H / W;
    }
    r.Left = double(intDiv(FW - r.Width, 2));
    r.Top = double(intDiv(Hc - r.Height, 2)) + 50;
    return r;
}

} // namespace plugins
