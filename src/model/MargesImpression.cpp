/*
 * Reads the print offsets of section "PrintMarge" as whole signed millimetres, each key defaulting
 * to "0".
 */
#include "MargesImpression.h"

#include "platform/Settings.h"
#include "platform/ValueRules.h"

#include <algorithm>

int LireMarge(const QString &texte)
{
    const double mm = platform::vb::val(texte);
    // The value is rounded, then held to the range, so "+9" gives 7 and "-12" gives -7.
    return int(std::clamp<qint64>(platform::vb::toLong(mm), -7, 7));
}

MargesImpression LireMargesImpression()
{
    const QString section = QStringLiteral("PrintMarge");
    MargesImpression m;
    m.gauche = LireMarge(platform::GetSetting(section, QStringLiteral("MargeLeft"), QStringLiteral("0")));
    m.haut = LireMarge(platform::GetSetting(section, QStringLiteral("MargeTop"), QStringLiteral("0")));
    return m;
}
