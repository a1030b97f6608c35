#include "SystemColors.h"

#include "ValueRules.h"

namespace platform {

namespace {
constexpr quint32 kTable[] = {
    vb::rgb(212, 208, 200), // 0 scroll bar
    vb::rgb(58, 110, 165),  // 1 desktop
    vb::rgb(10, 36, 106),   // 2 active caption
    vb::rgb(128, 128, 128), // 3 inactive caption
    vb::rgb(212, 208, 200), // 4 menu
    vb::rgb(255, 255, 255), // 5 window
    vb::rgb(0, 0, 0),       // 6 window frame
    vb::rgb(0, 0, 0),       // 7 menu text
    vb::rgb(0, 0, 0),       // 8 window text
    vb::rgb(255, 255, 255), // 9 caption text
    vb::rgb(212, 208, 200), // 10 active border
    vb::rgb(212, 208, 200), // 11 inactive border
    vb::rgb(128, 128, 128), // 12 application workspace
    vb::rgb(10, 36, 106),   // 13 highlight
    vb::rgb(255, 255, 255), // 14 highlight text
    vb::rgb(212, 208, 200), // 15 button face
    vb::rgb(128, 128, 128), // 16 button shadow
    vb::rgb(128, 128, 128), // 17 grey text
    vb::rgb(0, 0, 0),       // 18 button text
    vb::rgb(212, 208, 200), // 19 inactive caption text
    vb::rgb(255, 255, 255), // 20 button highlight
    vb::rgb(64, 64, 64),    // 21 3-D dark shadow
    vb::rgb(212, 208, 200), // 22 3-D light
    vb::rgb(0, 0, 0),       // 23 tooltip text
    vb::rgb(255, 255, 225), // 24 tooltip background
    vb::rgb(181, 181, 181), // 25 (unused)
    vb::rgb(0, 0, 128),     // 26 hot-tracked item
    vb::rgb(166, 202, 240), // 27 active caption gradient
    vb::rgb(192, 192, 192), // 28 inactive caption gradient
    vb::rgb(10, 36, 106),   // 29 menu highlight
    vb::rgb(212, 208, 200), // 30 menu bar
};
constexpr int kCount = int(sizeof(kTable) / sizeof(kTable[0]));
} // namespace

quint32 GetSysColor(int index)
{
    return index >= 0 && index < kCount ? kTable[index] : 0;
}

bool TranslateColor(quint32 colour, quint32 &result)
{
    if ((colour & 0xFF000000u) == 0) {
        result = colour;
        return true;
    }
    if ((colour & 0xFFFFFF00u) == 0x80000000u) {
        const int index = int(colour & 0xFF);
        if (index < kCount) {
            result = kTable[index];
            return true;
        }
    }
    return false;
}

} // namespace platform
