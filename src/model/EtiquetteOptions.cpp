#include "model/EtiquetteOptions.h"

#include "platform/ValueRules.h"
#include "platform/Settings.h"

namespace {
// The whole number that text spells exactly, when it lies in 0..max;
// fallback otherwise (" 3", "3.0", "+1" and "09" are refused).
int lireChoix(const QString &text, int max, int fallback)
{
    for (int i = 0; i <= max; ++i) {
        if (text == QString::number(i))
            return i;
    }
    return fallback;
}
} // namespace

OptionsEtiquette LireOptionsEtiquette()
{
    OptionsEtiquette o;
    o.etirer = platform::vb::lireVerite(platform::GetSetting(kSectionEtiquette, kCleEtirer, QStringLiteral("0")), false);
    o.index = lireChoix(platform::GetSetting(kSectionEtiquette, kCleIndex, QStringLiteral("0")),
                        kIndexEtiquetteMax, 0);
    o.position = lireChoix(platform::GetSetting(kSectionEtiquette, kClePosition, QStringLiteral("0")),
                           PositionBas, PositionHaut);
    return o;
}

int ChampPhotoEtiquette(int index)
{
    if (index >= 0 && index <= 3)
        return index + 9;
    if (index >= 4 && index <= kIndexEtiquetteMax)
        return index + 11;
    return -1;
}
