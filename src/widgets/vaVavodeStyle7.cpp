// Style 7 painter. Refresh calls it with ButtonState, then sets IconMargin
// to 5 and draws the caption and icon.
#include "vaVavode.h"

void vaVavode::PaintStyle7(int state)
{
    PaintPlainFace(state);
}
