#pragma once
// What the box pages' tests share: a control found by name and its
// rectangle in twips, a texture picture, generated track lists, layout
// settings written as "key=value", whether a picture holds anything but its
// background; and for the DVD page's tests the page at the size of the page
// area, the layout settings, a sample album.

#include "TestSupport.h"

#include "core/Traduction.h"
#include "editors/JacketPage.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QPainter>
#include <QStringList>

#include <memory>

namespace boxtest {

// Each box-page test's own environment: a fresh start (an empty album
// record, no photo chooser or album dialog) with the French texts loaded.
struct PageEnvironment : testsupport::TestEnvironment {
    PageEnvironment() { ChargerTextesFrancais(); }
};

// A control of a box page by the name the layout tables use:
// "CadrePhoto1D0".."3", "Photo1D0".."3", "Img1_0", "ImgT1_0", "Img2_1",
// "ImgT2_1" and so on, "Info1", "Info2", "Centre", "Piste0", "Etirer".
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

inline QRectF geometry(const TwipsControl *c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); }

// A photo image lying in its frame (the frame's own coordinates) as large as
// the frame allows: across its whole width or along its whole length, within
// a pixel, and centred the other way.
inline bool remplitCadre(const TwipsControl *photo, const TwipsControl *cadre)
{
    const QRectF p = geometry(photo);
    const double w = cadre->Width(), h = cadre->Height(), pixel = 15;
    const bool dedans = p.left() >= -pixel && p.top() >= -pixel && p.right() <= w + pixel && p.bottom() <= h + pixel;
    const bool large = qAbs(p.width() - w) <= pixel && qAbs(p.top() + p.bottom() - h) <= 2 * pixel;
    const bool long_ = qAbs(p.height() - h) <= pixel && qAbs(p.left() + p.right() - w) <= 2 * pixel;
    return dedans && (large || long_);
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

using boxtest::geometry;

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
