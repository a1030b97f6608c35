// Style 5 painters: PaintStyleSystem (system colours) and PaintStyleCustom
// (BackColor / HighlightColor). Refresh calls one of them with ButtonState,
// then sets IconMargin to 5 and draws the caption and icon.
#include "vaVavode.h"

void vaVavode::PaintStyleSystem(int state)
{
    PaintPlainFace(state);
}

void vaVavode::PaintStyleCustom(int state)
{
    PaintPlainFace(state);
}
