// Style 5 painters: a flat face with a soft vertical shading, a one-pixel
// dark outline and cut corners (the window region cuts them).
// PaintStyleSystem draws it in fixed colours, PaintStyleCustom in colours
// derived from BackColor and HighlightColor. Refresh calls one of them with
// ButtonState, then sets IconMargin to 5 and draws the caption and icon.
//
// Colours are written RRGGBB through RgbHex. Lines leave out their end
// point; DrawGradientFill(c1, c2, x1, y1, x2, n) paints rows y1 .. y1+n.
#include "vaVavode.h"

#include "platform/SystemColors.h"

using namespace widgets;

void vaVavode::PaintStyleSystem(int state)
{
    const int W = ScaleWidth();
    const int H = ScaleHeight();
    setSurfaceBackColor(SysColour(platform::COLOR_BTNFACE));

    // The dark outline and its softened corners, shared by the normal, hot
    // and pressed faces.
    auto outline = [&] {
        const quint32 line = RgbHex(0x003C74);
        DrawLineColor(1, 0, W - 1, 0, line);
        DrawLineColor(0, 1, 0, H - 1, line);
        DrawLineColor(W - 1, 1, W - 1, H - 1, line);
        DrawLineColor(1, H - 1, W - 1, H - 1, line);
        const quint32 inner = RgbHex(0x486E90);
        SetPixel(1, 1, inner);
        SetPixel(1, H - 2, inner);
        SetPixel(W - 2, 1, inner);
        SetPixel(W - 2, H - 2, inner);
        const quint32 outer = RgbHex(0x6A8BA2);
        SetPixel(0, 1, outer);
        SetPixel(1, 0, outer);
        SetPixel(1, H - 1, outer);
        SetPixel(0, H - 2, outer);
        SetPixel(W - 1, H - 2, outer);
        SetPixel(W - 2, H - 1, outer);
        SetPixel(W - 2, 0, outer);
        SetPixel(W - 1, 1, outer);
        const quint32 soft = RgbHex(0xBFC7CA);
        SetPixel(1, 2, soft);
        SetPixel(2, 1, soft);
        SetPixel(2, H - 2, soft);
        SetPixel(1, H - 3, soft);
        SetPixel(W - 2, H - 3, soft);
        SetPixel(W - 3, H - 2, soft);
        SetPixel(W - 3, 1, soft);
        SetPixel(W - 2, 2, soft);
    };

    switch (state) {
    case StateNormal:
    case StateHot: {
        DrawGradientFill(RgbHex(0xFCFCFB), RgbHex(0xF0F0F0), 1, 1, W - 2, 4);
        DrawGradientFill(RgbHex(0xFAFAF9), RgbHex(0xF0F0EA), 1, 4, W - 2, H - 8);
        DrawGradientFill(RgbHex(0xEBEBE6), RgbHex(0xD6D0C5), 1, H - 4, W - 2, 3);
        DrawGradientFill(RgbHex(0xFBFBFA), RgbHex(0xE4E2DA), W - 3, 3, W - 2, H - 5);
        DrawGradientFill(RgbHex(0xF5F4F2), RgbHex(0xDBD7CD), W - 2, 3, W - 1, H - 5);
        outline();
        if (state == StateHot) {
            // Orange hot mark along the top and bottom and down both sides.
            DrawLineColor(2, 1, W - 2, 1, RgbHex(0xFFF0CF));
            DrawLineColor(2, 2, W - 2, 2, RgbHex(0xFDD889));
            DrawLineColor(2, H - 3, W - 2, H - 3, RgbHex(0xF8B330));
            DrawLineColor(2, H - 2, W - 2, H - 2, RgbHex(0xE59710));
            DrawGradientFill(RgbHex(0xFDD889), RgbHex(0xF8B330), 1, 2, 3, H - 5);
            DrawGradientFill(RgbHex(0xFDD889), RgbHex(0xF8B330), W - 3, 2, W - 1, H - 5);
        } else if (m_HasFocus) {
            // Blue focus mark, whatever ShowFocus says.
            DrawLineColor(2, H - 2, W - 2, H - 2, RgbHex(0x6982EE));
            DrawLineColor(2, 1, W - 2, 1, RgbHex(0xCEE7FF));
            DrawLineColor(2, 2, W - 2, 2, RgbHex(0xBCD4F6));
            DrawLineColor(2, H - 3, W - 2, H - 3, RgbHex(0x89ADE4));
            DrawGradientFill(RgbHex(0xBCD4F6), RgbHex(0x89ADE4), 1, 2, 3, H - 5);
            DrawGradientFill(RgbHex(0xBCD4F6), RgbHex(0x89ADE4), W - 3, 2, W - 1, H - 5);
        }
        break;
    }
    case StatePressed:
        // One column further right, darker at the top than at the bottom.
        DrawGradientFill(RgbHex(0xD1CCC1), RgbHex(0xE4E3DC), 2, 1, W - 1, 4);
        DrawGradientFill(RgbHex(0xE4E3DC), RgbHex(0xE3E2DB), 2, 4, W - 1, H - 8);
        DrawGradientFill(RgbHex(0xE3E2DB), RgbHex(0xF2F1EE), 3, H - 4, W - 1, 3);
        DrawGradientFill(RgbHex(0xDAD8CE), RgbHex(0xE3E2DB), 1, 3, 2, H - 5);
        DrawGradientFill(RgbHex(0xDAD8CE), RgbHex(0xE3E2DB), 2, 4, 3, H - 7);
        outline();
        break;
    case StateDisabled: {
        setSurfaceBackColor(RgbHex(0xF5F4EA));
        DrawFrameColor(hdc(), 0, 0, W - 1, H - 1, RgbHex(0xC9C7BA));
        const quint32 corner = RgbHex(0xD8D5C7);
        const int points[][2] = {{0, 1},     {1, 1},     {1, 0},     {0, H - 2},     {1, H - 2},     {1, H - 1},
                                 {W - 1, 1}, {W - 2, 1}, {W - 2, 0}, {W - 1, H - 2}, {W - 2, H - 2}, {W - 2, H - 1}};
        for (const auto &p : points)
            SetPixel(p[0], p[1], corner);
        break;
    }
    default:
        break; // only the cleared face
    }
}

void vaVavode::PaintStyleCustom(int state)
{
    const int W = ScaleWidth();
    const int H = ScaleHeight();
    // Every colour is BackColor moved by an offset; its three low bytes are
    // used as they are.
    const quint32 C = m_BackColor;
    auto O = [C](int d) { return OffsetColor(C, d); };

    switch (state) {
    case StateNormal:
    case StateHot: {
        setSurfaceBackColor(C);
        DrawGradientFill(C, O(-15), 1, 1, W - 2, H - 3);
        DrawGradientFill(O(21), O(-21), 1, 2, 2, H - 5);
        DrawGradientFill(O(-5), O(-32), W - 2, 2, W - 3, H - 5);
        DrawLineColor(2, 1, W - 2, 1, O(5));
        DrawLineColor(1, 2, W - 1, 2, O(2));
        DrawLineColor(2, H - 4, W - 2, H - 4, O(-16));
        DrawLineColor(2, H - 3, W - 2, H - 3, O(-24));
        DrawLineColor(2, H - 2, W - 2, H - 2, O(-37));
        const quint32 dark = O(-128);
        DrawLineColor(2, 0, W - 2, 0, dark);
        DrawLineColor(0, 2, 0, H - 2, dark);
        DrawLineColor(2, H - 1, W - 2, H - 1, dark);
        DrawLineColor(W - 1, 0, W - 1, H, dark); // the whole right column
        SetPixel(1, 1, dark);
        SetPixel(1, H - 2, dark);
        SetPixel(W - 2, 1, dark);
        SetPixel(W - 2, H - 2, dark);
        const quint32 soft = O(-21);
        SetPixel(1, 0, soft);
        SetPixel(W - 2, 0, soft);
        SetPixel(0, 1, soft);
        SetPixel(0, H - 2, soft);
        SetPixel(1, H - 1, soft);
        SetPixel(W - 2, H - 1, soft);
        SetPixel(W - 1, 1, soft);
        SetPixel(W - 1, H - 2, soft);

        // The mark: HighlightColor under the pointer; the system highlight
        // for a focused button that asks to show its focus.
        const bool hot = state == StateHot;
        if (hot || (m_HasFocus && m_ShowFocus)) {
            const quint32 K =
                hot ? m_HighlightColor : SysColour(platform::COLOR_HIGHLIGHT);
            DrawLineColor(2, 1, W - 2, 1, OffsetColor(K, 85));
            DrawLineColor(2, 2, W - 2, 2, OffsetColor(K, 69));
            DrawLineColor(2, H - 3, W - 2, H - 3, OffsetColor(K, 16));
            DrawLineColor(2, H - 2, W - 2, H - 2, K);
            DrawGradientFill(OffsetColor(K, 69), OffsetColor(K, 16), 1, 2, 3, H - 5);
            DrawGradientFill(OffsetColor(K, 69), OffsetColor(K, 16), W - 3, 2, W - 1, H - 5);
        }
        break;
    }
    case StatePressed: {
        // Drawn over what the surface holds; only the four corner pixels
        // keep it.
        DrawGradientFill(O(-37), O(-21), 2, 1, W - 1, 4);
        DrawGradientFill(O(-21), O(-5), 2, 4, W - 1, H - 8);
        DrawGradientFill(O(-5), O(5), 3, H - 4, W - 1, 3);
        DrawGradientFill(O(-32), O(-22), 1, 3, 2, H - 5);
        DrawGradientFill(O(-24), O(-15), 2, 4, 3, H - 7);
        SetPixel(1, 2, O(-48));
        SetPixel(2, 1, O(-48));
        SetPixel(2, H - 2, O(-5));
        SetPixel(1, H - 3, O(-16));
        SetPixel(W - 2, H - 3, O(18));
        SetPixel(W - 3, H - 2, O(8));
        SetPixel(W - 3, 1, O(-48));
        SetPixel(W - 2, 2, O(-37));
        const quint32 dark = O(-128);
        DrawLineColor(1, 0, W - 1, 0, dark);
        DrawLineColor(0, 1, 0, H - 1, dark);
        DrawLineColor(W - 1, 1, W - 1, H - 1, dark);
        DrawLineColor(1, H - 1, W - 1, H - 1, dark);
        const quint32 inner = O(-96);
        SetPixel(1, 1, inner);
        SetPixel(1, H - 2, inner);
        SetPixel(W - 2, 1, inner);
        SetPixel(W - 2, H - 2, inner);
        break;
    }
    case StateDisabled: {
        setSurfaceBackColor(C);
        DrawFrameColor(hdc(), 0, 0, W - 1, H - 1, O(-64));
        const quint32 corner = O(-53);
        const int points[][2] = {{0, 1},     {1, 1},     {1, 0},     {0, H - 2},     {1, H - 2},     {1, H - 1},
                                 {W - 1, 1}, {W - 2, 1}, {W - 2, 0}, {W - 1, H - 2}, {W - 2, H - 2}, {W - 2, H - 1}};
        for (const auto &p : points)
            SetPixel(p[0], p[1], corner);
        break;
    }
    default:
        break;
    }
}
