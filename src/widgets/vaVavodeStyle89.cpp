// Style 8 and Style 9 painters. Refresh calls them with ButtonState; after
// Style 9 it sets IconMargin to 7. Caption and icon follow.
//
// Style 8: a flat button with a shallow vertical gradient, a light bevel
// along the top and left, a frame with cut corners and a one-pixel drop
// shadow along the bottom and right. Every state but normal takes the
// highlight fill; pressed turns the gradient and the bevel upside down; the
// focus darkens the frame.
//
// Style 9: a glossy, pill-like button. Strong gradients on the left and right
// rims, shaded columns at both ends, light glints at the top and a dark
// bottom rim, all derived from one base colour per state. No focus mark.
//
// In both, c+k is OffsetColor(c, k); "rows" runs are DrawGradientFill
// (x1, y, x2, n: rows y .. y+n) and "columns" runs DrawGradientFill3.
#include "vaVavode.h"

#include "platform/SystemColors.h"
#include "platform/ValueRules.h"

using namespace widgets;

void vaVavode::PaintStyle8(int state)
{
    const int W = ScaleWidth();
    const int H = ScaleHeight();
    const quint32 face = SysColour(platform::COLOR_BTNFACE);
    const quint32 N = m_UseCustomColors ? m_BackColor : face;
    // F the fill, R the frame.
    quint32 F = N;
    if (state != StateNormal)
        F = m_UseCustomColors ? m_HighlightColor : OffsetColor(face, 15);
    const bool pressed = state == StatePressed;
    const quint32 R = OffsetColor(N, (m_HasFocus && !pressed) ? -96 : -48);
    auto f = [F](int d) { return OffsetColor(F, d); };

    setSurfaceBackColor(F);
    if (pressed)
        DrawGradientFill(f(-15), f(15), 2, 2, W - 3, H - 6);
    else
        DrawGradientFill(f(15), f(-15), 2, 2, W - 3, H - 6);
    // The bevel: light top and left, or light bottom and right when pressed.
    const quint32 upper = pressed ? F : f(96);
    const quint32 lower = pressed ? f(96) : F;
    DrawLineColor(2, 1, W - 3, 1, upper);
    DrawLineColor(1, 2, 1, H - 3, upper);
    DrawLineColor(2, H - 3, W - 2, H - 3, lower);
    DrawLineColor(W - 3, 2, W - 3, H - 3, lower);
    // The frame from (0, 0) to (W-2, H-2), its corners cut to one pixel.
    DrawLineColor(2, 0, W - 3, 0, R);
    DrawLineColor(0, 2, 0, H - 3, R);
    DrawLineColor(2, H - 2, W - 3, H - 2, R);
    DrawLineColor(W - 2, 2, W - 2, H - 3, R);
    SetPixel(1, 1, R);
    SetPixel(1, H - 3, R);
    SetPixel(W - 3, 1, R);
    SetPixel(W - 3, H - 3, R);
    // The shadow one pixel outside, rounding the bottom-right corner.
    const quint32 shadow = OffsetColor(R, 21);
    DrawLineColor(3, H - 1, W - 4, H - 1, shadow);
    DrawLineColor(W - 1, 3, W - 1, H - 4, shadow);
    DrawLineColor(W - 4, H - 1, W, H - 5, shadow);
    DrawLineColor(W - 3, H - 1, W, H - 4, OffsetColor(shadow, 15));
}

void vaVavode::PaintStyle9(int state)
{
    const int W = ScaleWidth();
    const int H = ScaleHeight();
    const quint32 face = SysColour(platform::COLOR_BTNFACE);
    const quint32 N = m_UseCustomColors ? m_BackColor : face;
    const quint32 X = m_UseCustomColors ? m_HighlightColor : face;
    quint32 B;
    switch (state) {
    case StateNormal:
        B = OffsetColor(N, -15);
        break;
    case StateHot:
        B = OffsetColor(X, 1);
        break;
    case StatePressed:
        B = OffsetColor(X, 24);
        break;
    default:
        B = OffsetColor(N, 15);
        break;
    }
    auto b = [B](int d) { return OffsetColor(B, d); };
    // rnd(H/2 - k), halves to the even neighbour, on the whole expression.
    auto half = [H](double k) { return platform::vb::toInt(H / 2.0 - k); };

    setSurfaceBackColor(B);
    // Face and left rim.
    DrawGradientFill(b(32), b(-32), 5, 2, W - 5, H - 6);
    DrawGradientFill(b(128), b(-128), 0, 0, 1, H - 4);
    // Left end, upper and lower halves.
    DrawGradientFill(B, b(-37), 2, 4, 3, half(7));
    DrawGradientFill(B, b(-53), 3, 3, 4, half(7));
    DrawGradientFill(B, b(-37), 4, 2, 5, half(7));
    DrawGradientFill(b(37), b(5), 5, 2, 6, half(4));
    DrawGradientFill(b(-37), b(-32), 2, half(2), 3, half(5));
    DrawGradientFill(b(-53), b(-32), 3, half(3), 4, half(3));
    DrawGradientFill(b(-37), b(-32), 4, half(4), 5, half(1));
    DrawGradientFill(b(5), b(-5), 5, half(4), 6, half(3));
    // Bottom left shading.
    DrawGradientFill3(b(-53), b(-32), 5, H - 5, 12, H - 6);
    DrawGradientFill3(b(-56), b(-32), 4, H - 6, 7, H - 7);
    DrawGradientFill3(b(-37), b(-32), 3, H - 7, 5, H - 8);
    // Right rim.
    DrawGradientFill(b(128), b(-128), W - 2, 0, W - 1, H - 4);
    DrawGradientFill(b(128), b(-48), W - 1, 0, W, half(0));
    DrawGradientFill(b(-64), b(-8), W - 1, half(0), W, half(4));
    // Right end, upper and lower halves.
    DrawGradientFill(B, b(-37), W - 4, 4, W - 3, half(5));
    DrawGradientFill(B, b(-48), W - 5, 3, W - 4, half(4));
    DrawGradientFill(B, b(-37), W - 6, 2, W - 5, half(3));
    DrawGradientFill(b(37), b(5), W - 7, 2, W - 6, half(4));
    DrawGradientFill(b(-37), b(-21), W - 4, half(0), W - 3, half(5));
    DrawGradientFill(b(-48), b(-37), W - 5, half(0), W - 4, half(5));
    DrawGradientFill(b(-37), b(-53), W - 6, half(0), W - 5, half(4));
    DrawGradientFill(b(-5), b(-37), W - 7, half(0), W - 6, half(4));
    // Bottom right shading.
    DrawGradientFill3(b(-32), b(-53), W - 15, H - 4, W - 7, H - 3);
    // Top rim and glints.
    DrawLineColor(3, 0, W - 3, 0, b(48));
    DrawLineColor(1, 1, W - 1, 1, b(48));
    DrawLineColor(5, 1, W - 5, 1, B);
    DrawGradientFill3(b(32), B, W - 11, 2, W - 4, 3);
    DrawGradientFill3(b(32), B, W - 10, 3, W - 5, 4);
    DrawGradientFill3(b(32), B, W - 9, 4, W - 6, 5);
    DrawLineColor(6, 3, 7, 3, b(128));
    // Bottom rim and corners.
    DrawLineColor(3, H - 1, W - 3, H - 1, b(-16));
    DrawLineColor(2, H - 2, W - 3, H - 2, b(-128));
    DrawLineColor(7, H - 3, W - 7, H - 3, B);
    SetPixel(1, H - 3, b(-112));
    SetPixel(W - 3, H - 3, b(-112));
    DrawLineColor(W - 4, H - 1, W - 1, H - 4, b(-21));
}
