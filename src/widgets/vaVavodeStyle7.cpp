// Style 7 painter: a soft, rounded button. A vertical gradient on the face,
// a frame clearly darker than the face with its corners rounded off by single
// pixels, a light inner edge at the top and left and a darker one at the
// bottom and right; under the pointer, or with the focus, a band of two lines
// along the top and two along the bottom in the highlight colour. Pressed
// reverses the shading; disabled is the normal look, a little lighter.
// Refresh calls it with ButtonState, then sets IconMargin to 5 and draws the
// caption and icon.
#include "vaVavode.h"

#include "platform/SystemColors.h"

using namespace widgets;

void vaVavode::PaintStyle7(int state)
{
    const int W = ScaleWidth();
    const int H = ScaleHeight();
    // N the face colour, L the highlight, B the face of this state. c+k is
    // OffsetColor(c, k): channels moved and clamped, the high byte dropped.
    const quint32 N = m_UseCustomColors ? m_BackColor : SysColour(platform::COLOR_BTNFACE);
    const quint32 L = m_UseCustomColors ? m_HighlightColor : SysColour(platform::COLOR_HIGHLIGHT);
    const bool pressed = state == StatePressed;
    const bool hot = state == StateHot;
    const bool disabled = state == StateDisabled;
    int k = 8;
    if (hot)
        k = 24;
    else if (pressed)
        k = -9;
    else if (disabled)
        k = 18;
    const quint32 B = OffsetColor(N, k);
    auto b = [B](int d) { return OffsetColor(B, d); };

    // Face and inner edges.
    if (pressed) {
        DrawGradientFill(b(-15), B, 1, 1, W - 2, H - 2);
        DrawGradientFill(b(-21), b(21), W - 2, 2, W - 3, H - 5);
        DrawGradientFill(b(-32), b(-5), 1, 2, 2, H - 5);
    } else {
        setSurfaceBackColor(B);
        if (hot)
            DrawGradientFill(b(16), b(-16), 1, 1, W - 2, H - 3);
        else
            DrawGradientFill(b(15), b(-15), 1, 1, W - 2, H - 3);
        DrawGradientFill(b(21), b(-21), 1, 2, 2, H - 5);
        DrawGradientFill(b(-5), b(-32), W - 2, 2, W - 3, H - 5);
    }

    // Frame: the right side runs the whole height.
    const quint32 frame = b(-96);
    DrawLineColor(2, 0, W - 2, 0, frame);
    DrawLineColor(0, 2, 0, H - 2, frame);
    DrawLineColor(2, H - 1, W - 2, H - 1, frame);
    DrawLineColor(W - 1, 0, W - 1, H, frame);
    SetPixel(1, 1, frame);
    SetPixel(1, H - 2, frame);
    SetPixel(W - 2, 1, frame);
    SetPixel(W - 2, H - 2, frame);

    // Corner softening: darker than the face, lighter when disabled.
    const quint32 soft = OffsetColor(N, disabled ? 5 : -21);
    SetPixel(1, 0, soft);
    SetPixel(W - 2, 0, soft);
    SetPixel(0, 1, soft);
    SetPixel(0, H - 2, soft);
    SetPixel(1, H - 1, soft);
    SetPixel(W - 2, H - 1, soft);
    SetPixel(W - 1, 1, soft);
    SetPixel(W - 1, H - 2, soft);

    // Inner lines (none under the pointer).
    if (pressed) {
        DrawLineColor(2, H - 2, W - 2, H - 2, OffsetColor(N, 8));
        DrawLineColor(2, 1, W - 2, 1, OffsetColor(N, -21));
    } else if (!hot) {
        DrawLineColor(2, 1, W - 2, 1, OffsetColor(N, 21));
        DrawLineColor(2, H - 2, W - 2, H - 2, OffsetColor(N, -37));
    }

    // The highlight band: always under the pointer, with the focus when
    // normal, never when pressed or disabled.
    if (hot || (state == StateNormal && m_HasFocus)) {
        DrawLineColor(2, 1, W - 2, 1, OffsetColor(L, 21));
        DrawLineColor(1, 2, W - 1, 2, OffsetColor(L, 21));
        DrawLineColor(1, H - 3, W - 1, H - 3, OffsetColor(L, -5));
        DrawLineColor(2, H - 2, W - 2, H - 2, OffsetColor(L, -21));
    }
}
