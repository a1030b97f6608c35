#pragma once
// Drawing toolkit of the themed button (and of any widget that paints itself
// pixel by pixel): lines, fills, outlines, 3-D edges, colour gradients, colour
// arithmetic, caption text and window regions.
//
// Conventions
// - A "device context" is a QImage (any 32-bit format; vaVavode uses
//   Format_RGB32). Coordinates are its pixels, x from 0 (left), y from 0 (top);
//   whatever falls outside the image is clipped.
// - Colours are numbers 0x00BBGGRR (red in the low byte). A value with the
//   high bit set (0x800000nn) refers to system colour nn and must go through
//   TranslateSysColor before any channel arithmetic: BlendColors, ShadeColor,
//   OffsetColor and the gradients read the three low bytes as they are.
// - Every line runs from its first point up to, but not including, its second
//   point. Rectangles exclude their right and bottom edges.
// - Channel arithmetic rounds halves to the even neighbour and limits every
//   channel to 0..255. Coordinates are clamped, never overflow.

#include <QImage>
#include <QRegion>
#include <QString>
#include <QtGlobal>

class QFont;

namespace widgets {

// A rectangle as the drawing calls take it: right and bottom excluded.
struct WinRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const WinRect &) const = default;
};

// Result of TranslateSysColor when the colour cannot be translated.
constexpr quint32 kInvalidColour = 0xFFFFFFFFu;

// 3-D edge kinds (DrawEdgeRectEx) and their side flags.
enum EdgeKind : int {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
    EDGE_THIN_SUNKEN = BDR_SUNKENOUTER, // 2
    EDGE_THIN_RAISED = BDR_RAISEDINNER, // 4
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, // 5
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER, // 10
};
enum EdgeSides : int {
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = 0xF,
};

// Text-format flags of DrawTextFormatted (the caption's CaptionFormat).
enum TextFormat : int {
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOPREFIX = 0x800,
};

// --- Single pixels -------------------------------------------------------

// Sets one pixel (clipped); the colour's high byte is ignored.
void SetPixel(QImage &dc, int x, int y, quint32 colour);
// Colour of one pixel; kInvalidColour outside the image.
quint32 GetPixel(const QImage &dc, int x, int y);

// --- Lines and areas -----------------------------------------------------

// One-pixel solid line from (x1, y1) up to but not including (x2, y2).
void DrawLineDC(QImage &dc, int x1, int y1, int x2, int y2, quint32 colour);
// Fills the rectangle (right and bottom excluded).
void FillRectColor(QImage &dc, const WinRect &rect, quint32 colour);
// Fills (left, top) to (left + width, top + height), right and bottom excluded.
void DrawRectColor(QImage &dc, int left, int top, int width, int height, quint32 colour);
// Closed outline (x, y)-(x+w, y)-(x+w, y+h)-(x, y+h)-(x, y): every border
// pixel from x to x+w and y to y+h is painted. Always returns 0.
int DrawFrameColor(QImage &dc, int x, int y, int w, int h, quint32 colour);
// The classic 3-D edge (kind: EdgeKind bits, sides: EdgeSides bits) around
// the rectangle; colours from the system colour table.
void DrawEdge(QImage &dc, const WinRect &rect, int edge, int sides);
// DrawEdge around (x, y, x+w, y+h), each value rounded halves to even.
void DrawEdgeRectEx(QImage &dc, float x, float y, float w, float h, int edge, int sides);
// Double outline with blended crossing pixels:
// DrawFrameColor(x, y, w-1, h-1, A), DrawFrameColor(x+1, y+1, w-1, h-1, B),
// pixels (x, y+h) and (x+w, y) in C, pixels (x+1, y+h-1) and (x+w-1, y+1)
// in BlendColors(B, A).
void DrawRoundCorners(QImage &dc, int x, int y, int w, int h, quint32 colourA, quint32 colourB,
                      quint32 colourC);

// --- Gradients -----------------------------------------------------------
// Step i of n (i = 0..n) has each channel round_half_even(start + i * step)
// with step = (end - start) / n held in single precision; step 0 is the start
// colour, step n the end colour. n < 0 draws nothing; n = 0 draws the one
// line in the start colour.

// Colour of step i of a gradient of n steps.
quint32 GradientStepColour(quint32 colour1, quint32 colour2, int i, int n);
// Horizontal lines: for i = 0..n the line (x1, y1+i) to (x2, y1+i), x2 excluded.
void DrawGradientFill(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int n);
// The same (the form that takes its device context explicitly).
void DrawGradientFill2(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int n);
// Vertical lines: n = x2 - x1; for i = 0..n the line (x1+i, y1) to (x1+i, y2),
// y2 excluded.
void DrawGradientFill3(QImage &dc, quint32 colour1, quint32 colour2, int x1, int y1, int x2, int y2);

// --- Colours -------------------------------------------------------------

// Channel means, halves to even (1 and 2 give 2, 2 and 3 give 2).
quint32 BlendColors(quint32 colour1, quint32 colour2);
// A colour or a system-colour reference to a plain colour; kInvalidColour
// when it cannot be translated.
quint32 TranslateSysColor(quint32 colour);
// Mix towards white: c -> (c * (255 - w)) / 255 truncated, plus w, at most 255.
quint32 ShadeColor(quint32 colour, int weight);
// Each channel plus d, limited to 0..255 (high byte ignored).
quint32 OffsetColor(quint32 colour, int offset);
// System colour nn (platform::GetSysColor) as 0x00BBGGRR.
quint32 SysColour(int index);
// A colour written in reading order RRGGBB (0x003C74: red 00, green 3C,
// blue 74), as the colour number 0x00BBGGRR the drawing calls take.
constexpr quint32 RgbHex(quint32 rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// --- Text ----------------------------------------------------------------

// Draws text into the rectangle with DrawText-style flags (TextFormat),
// clipped to the rectangle; "&x" marks a mnemonic unless DT_NOPREFIX is set.
void DrawTextFormatted(QImage &dc, const QString &text, const WinRect &rect, int format, const QFont &font,
                       quint32 colour);
// The same with the font as it is drawn (policeDessinee already applied):
// it reads no shared table, so it may draw on another thread.
void DrawTextFormattedDrawn(QImage &dc, const QString &text, const WinRect &rect, int format,
                            const QFont &drawnFont, quint32 colour);

// --- Window regions ------------------------------------------------------
// Polygons are filled in alternate (odd-even) mode; a pixel belongs to the
// region when its top-left corner point is inside (left and top edges
// included, right and bottom excluded).

// (0, 1), (1, 0), (W-1, 0), (W, 1), (W, H-2), (W-2, H), (2, H), (0, H-2)
QRegion MakePolygonRegion(int W, int H);
// (0, 2), (2, 0), (W-3, 0), (W, 3), (W, H-3), (W-3, H), (4, H), (0, H-4)
QRegion MakePolygonRegion2(int W, int H);
// Rounded rectangle from (0, 0) to (W+1, H+1) with 18 x 18 corner ellipses;
// the region covers the pixels 0..W-1 and 0..H-1 less the rounded corners.
QRegion MakeRoundRegion(int W, int H);

} // namespace widgets
