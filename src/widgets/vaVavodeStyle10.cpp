// Style 10, the glossy button: PaintStyleGlossy picks one of three images
// (normal, hot, pressed) by ButtonState and HasFocus. Refresh then sets
// IconMargin to 7 and draws the caption and icon. The images are constant
// (vaVavodeGlossyImage.h); they set no background colour, so the surface
// shows outside their rounded outline.
#include "vaVavode.h"
#include "vaVavodeGlossyImage.h"

using namespace widgets;

namespace {

// Draws one image over the whole surface: the centre, the corner blocks (top
// left, bottom left, top right, bottom right), then the side bands (rows 11 to
// H-11) and last the end bands (columns 17 to W-18). Later parts paint over
// earlier ones where they meet, which also settles small buttons.
void paintGlossyImage(QImage &dc, int W, int H, const GlossyImage &image)
{
    DrawRectColor(dc, 18, 11, W - 34, H - 19, image.centre);
    for (const GlossyPixel &p : image.topLeft)
        SetPixel(dc, p.dx, p.dy, p.colour);
    for (const GlossyPixel &p : image.bottomLeft)
        SetPixel(dc, p.dx, H - p.dy, p.colour);
    for (const GlossyPixel &p : image.topRight)
        SetPixel(dc, W - 17 + p.dx, p.dy, p.colour);
    for (const GlossyPixel &p : image.bottomRight)
        SetPixel(dc, W - 17 + p.dx, H - p.dy, p.colour);
    for (int x = 0; x < 18; ++x)
        DrawLineDC(dc, x, 11, x, H - 10, image.leftColumns[size_t(x)]);
    for (int i = 0; i < 17; ++i)
        DrawLineDC(dc, W - 17 + i, 11, W - 17 + i, H - 10, image.rightColumns[size_t(i)]);
    for (int y = 0; y < 12; ++y)
        DrawLineDC(dc, 17, y, W - 17, y, image.topRows[size_t(y)]);
    for (int i = 0; i < 11; ++i)
        DrawLineDC(dc, 17, H - 11 + i, W - 17, H - 11 + i, image.bottomRows[size_t(i)]);
}

} // namespace

void vaVavode::PaintStyleGlossy()
{
    switch (m_ButtonState) {
    case StateHot:
        PaintGlossyHot();
        break;
    case StateNormal:
    case StateDisabled:
        if (m_HasFocus)
            PaintGlossyHot();
        else
            PaintGlossyNormal();
        break;
    default:
        PaintGlossyDown();
        break;
    }
}

void vaVavode::PaintGlossyNormal()
{
    paintGlossyImage(hdc(), ScaleWidth(), ScaleHeight(), GlossyNormalImage());
}

void vaVavode::PaintGlossyHot()
{
    paintGlossyImage(hdc(), ScaleWidth(), ScaleHeight(), GlossyHotImage());
}

void vaVavode::PaintGlossyDown()
{
    paintGlossyImage(hdc(), ScaleWidth(), ScaleHeight(), GlossyDownImage());
}
