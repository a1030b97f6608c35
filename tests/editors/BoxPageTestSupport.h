#pragma once
// Helpers of the box-page tests (CD, DVD, slim pages): a control found by
// name with its rectangle in twips, generated track lists, layout settings
// written as "key=value", and whether a picture holds anything but its
// background.

#include "editors/BoxPage.h"
#include "editors/TwipsChoices.h"
#include "platform/Settings.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QStringList>

namespace boxtest {

inline QRectF geometry(const TwipsControl *c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); }

// "CadrePhoto1D0" to "3", "Photo1D0" to "3", "Img1_0", "ImgT1_0", "Img2_1",
// "ImgT2_1" and so on, "Info1", "Info2", "Centre", "Piste0", "Etirer";
// nullptr for any other name.
inline TwipsControl *control(BoxPage *page, const QString &name)
{
    const int i = name.right(1).toInt();
    if (name.startsWith(QLatin1String("CadrePhoto1D")))
        return page->CadrePhoto1D[i];
    if (name.startsWith(QLatin1String("Photo1D")))
        return page->Photo1D[i];
    if (name.startsWith(QLatin1String("ImgT1")))
        return page->ImgT1[i];
    if (name.startsWith(QLatin1String("ImgT2")))
        return page->ImgT2[i];
    if (name.startsWith(QLatin1String("Img1")))
        return page->Img1[i];
    if (name.startsWith(QLatin1String("Img2")))
        return page->Img2[i];
    if (name == QLatin1String("Info1"))
        return page->Info1;
    if (name == QLatin1String("Info2"))
        return page->Info2;
    if (name == QLatin1String("Centre"))
        return page->Centre;
    if (name == QLatin1String("Piste0"))
        return page->Piste[0];
    if (name == QLatin1String("Etirer"))
        return page->Etirer;
    return nullptr;
}

// n titles "<word> 1" to "<word> n", joined as the record joins them.
inline QString tracks(int n, const QString &word = QStringLiteral("Piste"))
{
    QStringList t;
    for (int i = 1; i <= n; ++i)
        t << QStringLiteral("%1 %2").arg(word).arg(i);
    return t.join(QStringLiteral("@@"));
}

// n durations of a few minutes each, joined as the record joins them.
inline QString durations(int n)
{
    QStringList t;
    for (int i = 1; i <= n; ++i)
        t << QStringLiteral("%1:%2").arg(2 + i % 5).arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
    return t.join(QStringLiteral("@@"));
}

// Writes "key=value" pairs to the layout section of the box ("Dispo" + box
// name); the key "Etirer" goes to the stretch section ("Etiquette" + box name).
inline void saveLayoutSettings(const QString &boxName, const QStringList &pairs)
{
    for (const QString &kv : pairs) {
        const QString key = kv.section('=', 0, 0);
        const QString section = key == QLatin1String("Etirer") ? QStringLiteral("Etiquette") : QStringLiteral("Dispo");
        platform::SaveSetting(section + boxName, key, kv.section('=', 1));
    }
}

inline bool hasInk(const QImage &img, const QColor &background)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) != background)
                return true;
    return false;
}

} // namespace boxtest
