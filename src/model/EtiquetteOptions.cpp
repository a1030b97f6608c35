/*
 * Reads the label's three options from the settings and maps a label photo index to its record
 * field. Index and position accept only exact whole-number spellings within their range; anything
 * else logs a warning and falls back.
 */
#include "model/EtiquetteOptions.h"

#include "platform/ValueRules.h"
#include "platform/Settings.h"
#include "model/Journal.h"

namespace {
// The whole number that the setting key spells exactly, when it lies in
// 0..max; fallback otherwise (" 3", "3.0", "+1" and "09" are refused).
int lireChoix(const QString &key, int max, int fallback)
{
    // A missing key reads as "0", the first choice.
    const QString text = platform::GetSetting(kSectionEtiquette, key, QStringLiteral("0"));
    // Comparing against each canonical spelling from 0 to max rejects padded, signed or
    // leading-zero text.
    for (int i = 0; i <= max; ++i) {
        if (text == QString::number(i))
            return i;
    }
    qCWarning(lcModel) << "setting" << kSectionEtiquette << key << "is not a choice from 0 to" << max << "and reads as"
                       << fallback;
    return fallback;
}
} // namespace

OptionsEtiquette LireOptionsEtiquette()
{
    OptionsEtiquette o;
    o.etirer = platform::vb::lireVerite(platform::GetSetting(kSectionEtiquette, kCleEtirer, QStringLiteral("0")), false);
    o.index = lireChoix(kCleIndex, kIndexEtiquetteMax, 0);
    o.position = lireChoix(kClePosition, PositionBas, PositionHaut);
    return o;
}

// The fields skip 13 and 14: index 3 gives 12, index 4 gives 15, index 8 gives 19.
int ChampPhotoEtiquette(int index)
{
    if (index >= 0 && index <= 3)
        return index + 9;
    if (index >= 4 && index <= kIndexEtiquetteMax)
        return index + 11;
    return -1;
}
