#include "Pictures.h"

#include "DessinsPrets.h"
#include "Journal.h"
#include "model/MainWindowLayout.h"
#include "platform/ProcessState.h"
#include "platform/Twips.h"
#include "PicturesDrawing.h"

#include <QHash>

#include <array>

namespace {

using dessins::Dessin;
using dessins::Taille;

const Dessin *trouverDessin(const QString &name)
{
    using Liste = std::span<const Dessin> (*)();
    static constexpr std::array<Liste, 4> listes = {dessins::dessinsFenetre, dessins::dessinsPages,
                                                    dessins::dessinsOutils, dessins::dessinsDialogues};
    for (Liste liste : listes)
        for (const Dessin &d : liste())
            if (name.compare(QLatin1String(d.nom), Qt::CaseInsensitive) == 0)
                return &d;
    return nullptr;
}

// The size a picture is drawn at for a request.
QSize tailleDessin(const Dessin &d, const QSize &asked)
{
    switch (d.taille) {
    case Taille::Fixe:
        return d.naturelle;
    case Taille::Carree:
        return asked.width() > 0 ? QSize(asked.width(), asked.width()) : d.naturelle;
    case Taille::Libre:
        return asked.isValid() ? asked : d.naturelle;
    }
    return d.naturelle;
}

// Drawn pictures are kept for the whole run (never destroyed after the
// application), one per name and size; the bands of any size are not kept.
template <typename Canvas>
QHash<QString, Canvas> &gardees()
{
    static auto *hash = new QHash<QString, Canvas>;
    return *hash;
}

// A fresh start has drawn nothing yet (platform/ProcessState.h).
AMBRELO_STATE_RESET([] {
    gardees<QImage>().clear();
    gardees<QPixmap>().clear();
});

QImage dessinerImage(const Dessin &d, const QSize &size)
{
    return d.image ? d.image(size) : d.pixmap(size).toImage();
}

QPixmap dessinerPixmap(const Dessin &d, const QSize &size)
{
    return d.pixmap ? d.pixmap(size) : QPixmap::fromImage(d.image(size));
}

template <typename Canvas>
Canvas enToile(QImage &&image);
template <>
QImage enToile<QImage>(QImage &&image)
{
    return std::move(image);
}
template <>
QPixmap enToile<QPixmap>(QImage &&image)
{
    return QPixmap::fromImage(std::move(image));
}

template <typename Canvas>
Canvas ressource(const QString &name, const QSize &asked, Canvas (*dessiner)(const Dessin &, const QSize &))
{
    const Dessin *d = trouverDessin(name);
    if (!d) {
        if (!name.isEmpty())
            qCWarning(lcCore) << "no picture named" << name;
        return Canvas();
    }
    const QSize size = tailleDessin(*d, asked);
    const QString k = cleDessin(d->nom, size);
    // A picture the build kept is taken as it is, else it is drawn.
    const auto obtenir = [&] {
        if (auto pret = dessinPret(k))
            return enToile<Canvas>(std::move(*pret));
        return dessiner(*d, size);
    };
    if (d->taille == Taille::Libre)
        return obtenir();
    auto &hash = gardees<Canvas>();
    auto it = hash.constFind(k);
    if (it == hash.constEnd())
        it = hash.insert(k, obtenir());
    return it.value();
}

} // namespace

QImage ImageRessource(const QString &name, const QSize &size) { return ressource<QImage>(name, size, dessinerImage); }

QImage ImageRessource(const QString &name, int side) { return ImageRessource(name, QSize(side, side)); }

QPixmap PixmapRessource(const QString &name, const QSize &size)
{
    return ressource<QPixmap>(name, size, dessinerPixmap);
}

QPixmap PixmapRessource(const QString &name, int side) { return PixmapRessource(name, QSize(side, side)); }

namespace {

// The animation of that name; nullptr for other names (said once in the log).
const dessins::Animation *animationNommee(const QString &name)
{
    using Liste = std::span<const dessins::Animation> (*)();
    for (Liste liste : {dessins::animationsFenetre, dessins::animationsOutils})
        for (const dessins::Animation &a : liste())
            if (name.compare(QLatin1String(a.nom), Qt::CaseInsensitive) == 0)
                return &a;
    if (!name.isEmpty())
        qCWarning(lcCore) << "no animation named" << name;
    return nullptr;
}

} // namespace

int NombreImagesAnimation(const QString &name)
{
    const dessins::Animation *a = animationNommee(name);
    return a ? a->nombre : 0;
}

// The frames drawn so far, by animation.
static QHash<QString, QVector<QPixmap>> &imagesDessinees()
{
    static auto *frames = new QHash<QString, QVector<QPixmap>>;
    return *frames;
}

// A fresh start has drawn no frame yet (the lists ImagesAnimation gave out
// stay as they are: their holders keep them).
AMBRELO_STATE_RESET([] { imagesDessinees().clear(); });

QPixmap ImageAnimation(const QString &name, int index)
{
    // Frames are drawn when first asked for: the start shows one of each.
    auto &frames = imagesDessinees();
    const dessins::Animation *a = animationNommee(name);
    if (!a || index < 0 || index >= a->nombre)
        return QPixmap();
    QVector<QPixmap> &liste = frames[QLatin1String(a->nom)];
    if (liste.isEmpty())
        liste.resize(a->nombre);
    QPixmap &frame = liste[index];
    if (frame.isNull()) {
        if (auto pret = dessinPret(cleImageAnimation(a->nom, index)))
            frame = QPixmap::fromImage(std::move(*pret));
        else
            frame = a->image(index);
    }
    return frame;
}

const QVector<QPixmap> &ImagesAnimation(const QString &name)
{
    // Each list keeps its place for the whole run: callers hold on to it.
    static auto *animations = new QHash<QString, const QVector<QPixmap> *>;
    const dessins::Animation *a = animationNommee(name);
    if (!a) {
        static const auto *aucune = new QVector<QPixmap>;
        return *aucune;
    }
    const QString k = QLatin1String(a->nom);
    auto it = animations->constFind(k);
    if (it == animations->constEnd()) {
        auto *liste = new QVector<QPixmap>;
        for (int i = 0; i < a->nombre; ++i)
            *liste << ImageAnimation(k, i);
        it = animations->insert(k, liste);
    }
    return *it.value();
}

QSize TailleBandeauFenetre()
{
    using platform::TwipsRect;
    return platform::twips::edgesToPixels(TwipsRect::fromQRect(disposition::PositionnerControles().Titre)).size();
}

QList<std::pair<QString, QImage>> DessinerDessinsGardes()
{
    // The main window's pictures (the band drawn at any size at the main
    // window's title band's size), the program's icon also at the title band's
    // size, the jacket pages' background, title band and logos, and both
    // animations of the main window.
    QList<std::pair<QString, QImage>> dessins;
    const auto dessinerA = [&](const Dessin &d, const QSize &size) {
        dessins.append({cleDessin(d.nom, size), dessinerImage(d, size)});
    };
    for (const Dessin &d : dessins::dessinsFenetre()) {
        if (d.taille == Taille::Libre)
            continue;
        dessinerA(d, d.naturelle);
        if (QLatin1String(d.nom) == QLatin1String("programme"))
            dessinerA(d, QSize(24, 24));
    }
    dessinerA(*trouverDessin(QStringLiteral("bandeau")), TailleBandeauFenetre());
    for (const char *nom : {"FondCentre", "titre", "logo", "logoDvd"}) {
        const Dessin &d = *trouverDessin(QLatin1String(nom));
        dessinerA(d, d.naturelle);
    }
    for (const dessins::Animation &a : dessins::animationsFenetre())
        for (int i = 0; i < a.nombre; ++i)
            dessins.append({cleImageAnimation(a.nom, i), a.image(i).toImage()});
    return dessins;
}
