// Style 10, the glossy button: PaintStyleGlossy picks one of three images
// (normal, hot, pressed) by ButtonState and HasFocus. Refresh then sets
// IconMargin to 7 and draws the caption and icon.
#include "vaVavode.h"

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
    PaintPlainFace(StateNormal);
}

void vaVavode::PaintGlossyHot()
{
    PaintPlainFace(StateHot);
}

void vaVavode::PaintGlossyDown()
{
    PaintPlainFace(StatePressed);
}
