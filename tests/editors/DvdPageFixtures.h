#pragma once
// What the DVD page's tests share: the page at the size of the page area,
// a control's rectangle, the layout settings, a sample album.

#include "TestSupport.h"

#include "editors/Uc_JaqDvd.h"
#include "model/Declarations.h"
#include "platform/Settings.h"

#include <QStringList>

#include <memory>

namespace dvdtest {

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
