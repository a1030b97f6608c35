#pragma once
// What the box pages' tests share: a control found by name, a texture
// picture; and for the DVD page's tests the page at the size of the page
// area, a control's rectangle, the layout settings, a sample album.

#include "TestSupport.h"

#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QPainter>
#include <QStringList>

#include <memory>

namespace boxtest {

// A control of a box page by the name the layout tables use:
// "CadrePhoto1D0".."3", "Img1_0", "Img2_1", "Info1", "Info2", "Centre",
// "Piste0".
inline TwipsControl *control(BoxPage *page, const QString &name)
{
    const int i = name.right(1).toInt();
    if (name.startsWith(QLatin1String("CadrePhoto1D")))
        return page->CadrePhoto1D[i];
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
    return nullptr;
}

// A small paper texture written into the program folder's textures.
inline QString writeTexture(const QString &name)
{
    QImage img(40, 40, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(235, 225, 200));
    p.setPen(QColor(200, 185, 150));
    for (int i = -40; i < 40; i += 8)
        p.drawLine(i, 0, i + 40, 40);
    p.end();
    platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
    const QString path = platform::ProgramFolder::filePath(QStringLiteral("textures/") + name);
    img.save(path, "PNG");
    return path;
}

} // namespace boxtest

namespace dvdtest {
using boxtest::control;

// The page at the size of the page area (13155 x 9645 twips).
inline std::unique_ptr<Uc_JaqDvd> newPage(bool shown = true)
{
    auto page = std::make_unique<Uc_JaqDvd>();
    page->resize(877, 643);
    if (shown)
        page->show();
    return page;
}

inline QRectF geometry(const TwipsControl *c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); }

// "key=value" pairs stored in "DispoBoitier Dvd".
inline void saveSettings(const QStringList &pairs)
{
    for (const QString &kv : pairs)
        platform::SaveSetting(QStringLiteral("DispoBoitier Dvd"), kv.section('=', 0, 0), kv.section('=', 1));
}

// An album with its texts and that many tracks (their names, then
// "Piste n"), no photos.
inline void sampleAlbum(int tracks = 12)
{
    FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
    FicheAlbum[1] = QStringLiteral("1998");
    FicheAlbum[2] = QStringLiteral("52:17");
    FicheAlbum[3] = QStringLiteral("Jazz vocal");
    const QStringList names = {"Ouverture", "La rue des Martyrs", "Sous la pluie de mai", "Quatre heures du matin",
                               "Le dernier tramway", "Valse pour Lucie", "Minuit, place Clichy", "Bleu de Prusse",
                               "L'hiver à Montmartre", "Chanson sans paroles", "Le quai des brumes", "Final"};
    QStringList titles, durations;
    for (int i = 0; i < tracks; ++i) {
        titles << (tracks <= names.size() ? names[i] : QStringLiteral("Piste %1").arg(i + 1));
        durations << QStringLiteral("%1:%2").arg(2 + i % 5).arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
    }
    FicheAlbum[4] = titles.join(QStringLiteral("@@"));
    FicheAlbum[5] = durations.join(QStringLiteral("@@"));
}

} // namespace dvdtest
