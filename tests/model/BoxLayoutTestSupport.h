#pragma once
// Helpers of the box layout tables: the layout options written as
// "key=value" and read back as the pages read them, and one frame of a
// result found by name.

#include "model/BoxLayout.h"
#include "platform/Settings.h"

#include <QStringList>

namespace boxlayouttest {

// Writes the pairs to "Dispo" + boxName, then reads the options back.
inline OptionsDispo lireDispoEcrite(const QString &boxName, const QStringList &settings)
{
    for (const QString &kv : settings)
        platform::SaveSetting(QStringLiteral("Dispo") + boxName, kv.section('=', 0, 0), kv.section('=', 1));
    return LireDispo(boxName);
}

// "Front0" to "Front3", "Img1_0", "Img1_1", "Img2_0", "Img2_1"; any other
// name gives the track block.
inline CadreDispo cadre(const ResultatDispo &r, const QString &name)
{
    const int i = name.right(1).toInt();
    if (name.startsWith(QLatin1String("Front")))
        return r.etat.front[size_t(i)];
    if (name.startsWith(QLatin1String("Img1")))
        return r.etat.img1[size_t(i)];
    if (name.startsWith(QLatin1String("Img2")))
        return r.etat.img2[size_t(i)];
    return r.etat.info2;
}

} // namespace boxlayouttest
