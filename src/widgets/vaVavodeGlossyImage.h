#pragma once
// The three constant images of the glossy button (Style 10 of vaVavode):
// silver (normal), bright blue (hot, or focused) and darker blue (pressed).
//
// Each image is a frame of nine parts that stretches with the button: four
// corner blocks of fixed pixel art, a band down each side whose colour changes
// from column to column only, a band across the top and the bottom whose
// colour changes from row to row only, and a centre of one colour. Nothing in
// an image depends on the button's properties.
//
// Colours are 0x00BBGGRR.

#include <QtGlobal>

#include <array>
#include <vector>

namespace widgets {

// One pixel of a corner block. dx counts from the block's first column: 0 is
// x = 0 in the left blocks and x = W-17 in the right blocks. dy counts from
// the top edge in the top blocks (y = dy) and from the bottom edge in the
// bottom blocks (y = H - dy, so dy runs from 12 down to 1).
struct GlossyPixel {
    qint8 dx = 0;
    qint8 dy = 0;
    quint32 colour = 0;
};

struct GlossyImage {
    quint32 centre = 0;
    // Columns x = 0..17 and x = W-17..W-1, each filling rows 11..H-11.
    std::array<quint32, 18> leftColumns{};
    std::array<quint32, 17> rightColumns{};
    // Rows y = 0..11 and y = H-11..H-1, each filling columns 17..W-18.
    std::array<quint32, 12> topRows{};
    std::array<quint32, 11> bottomRows{};
    // Corner blocks in drawing order: row by row from the top, each row from
    // the left. Pixels outside the rounded outline are not listed, so the
    // surface shows through there.
    std::vector<GlossyPixel> topLeft;
    std::vector<GlossyPixel> bottomLeft;
    std::vector<GlossyPixel> topRight;
    std::vector<GlossyPixel> bottomRight;
};

// The three images, built once on first use and never changed.
const GlossyImage &GlossyNormalImage();
const GlossyImage &GlossyHotImage();
const GlossyImage &GlossyDownImage();

} // namespace widgets
