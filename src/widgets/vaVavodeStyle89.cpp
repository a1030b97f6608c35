// Style 8 and Style 9 painters. Refresh calls them with ButtonState; after
// Style 9 it sets IconMargin to 7. Caption and icon follow.
#include "vaVavode.h"

void vaVavode::PaintStyle8(int state)
{
    PaintPlainFace(state);
}

void vaVavode::PaintStyle9(int state)
{
    PaintPlainFace(state);
}
