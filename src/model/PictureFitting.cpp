/*
 * Computes the box of a picture fitted into a frame, or nothing when a size is unusable or the
 * margin leaves no room.
 */
#include "model/PictureFitting.h"

#include "platform/ValueRules.h"

#include <cmath>

std::optional<Cadrage> CalculerCadrage(double frameWidth, double frameHeight, double sourceWidth,
                                       double sourceHeight, double dx, double dy)
{
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(frameWidth) || !usable(frameHeight) || !usable(sourceWidth) || !usable(sourceHeight))
        return std::nullopt;

    // Sizes are kept as single-precision numbers, as the controls hold them.
    const float fw = float(frameWidth), fh = float(frameHeight);
    const float w = float(sourceWidth), h = float(sourceHeight);
    Cadrage c;
    // Example: a frame 2000 x 1000 and a picture 400 x 300. Since 0.5 < 0.75, Height is 900 and
    // Width is about 1333.3. Left is 667 halved, so 333, and Top is 50.
    if (fh / fw < h / w) {
        c.Height = float(fh - float(kMargeCadrage));
        c.Width = float(fh * w / h);
    } else {
        c.Width = float(fw - float(kMargeCadrage));
        c.Height = float(float(c.Width) * h / w);
    }
    if (c.Width <= 0 || c.Height <= 0)
        return std::nullopt;
    c.Left = double(platform::vb::intDiv(fw - c.Width, 2)) + dx;
    c.Top = double(platform::vb::intDiv(fh - c.Height, 2)) + dy;
    return c;
}
