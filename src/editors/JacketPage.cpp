#include "JacketPage.h"

#include "core/DessinsPrets.h"
#include "core/Pictures.h"
#include "core/FontSets.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "editors/Journal.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QHash>
#include <QResizeEvent>
#include <QSet>
#include <QShowEvent>

#include <algorithm>

namespace {
QHash<int, JacketPage *> &registry()
{
    static QHash<int, JacketPage *> pages;
    return pages;
}
JacketPage::PhotoChooser &chooserSlot()
{
    static JacketPage::PhotoChooser chooser;
    return chooser;
}
JacketPage::AlbumDialog &dialogSlot()
{
    static JacketPage::AlbumDialog dialog;
    return dialog;
}

// A fresh start has neither photo chooser nor album dialog until the start
// installs them.
AMBRELO_STATE_RESET([] {
    chooserSlot() = {};
    dialogSlot() = {};
});

// The generations of what the pages catch up on: the record opened last, the
// photos chosen last, and the photos every page held at the last opening.
struct Generations {
    quint64 fiche = 0;
    quint64 photos = 0;
    quint64 photosAJour = 0;
};
Generations &generations()
{
    static Generations g;
    return g;
}
} // namespace

void JacketPage::setPhotoChooser(PhotoChooser chooser) { chooserSlot() = std::move(chooser); }
const JacketPage::PhotoChooser &JacketPage::photoChooser() { return chooserSlot(); }
void JacketPage::setAlbumDialog(AlbumDialog dialog) { dialogSlot() = std::move(dialog); }
const JacketPage::AlbumDialog &JacketPage::albumDialog() { return dialogSlot(); }

JacketPage::JacketPage(int kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    registry().insert(kind, this);
}

JacketPage::~JacketPage()
{
    auto &pages = registry();
    if (pages.value(m_kind) == this)
        pages.remove(m_kind);
    // With the last page gone (the main window closed), what pages made
    // afterwards catch up on starts again from nothing.
    if (pages.isEmpty())
        generations() = Generations{};
}

JacketPage *JacketPage::page(int kind)
{
    return registry().value(kind, nullptr);
}

void JacketPage::PrendreFicheOuverte()
{
    if (m_fiche >= generations().fiche)
        return;
    m_fiche = generations().fiche;
    ChargerInfos();
}

void JacketPage::PhotosChoisies() { ++generations().photos; }

void JacketPage::PhotosAJourPartout() { generations().photosAJour = generations().photos; }

bool JacketPage::PhotosEnRetard() const
{
    const Generations &g = generations();
    return std::max(m_photos, g.photosAJour) < g.photos;
}

void JacketPage::PhotosVues() { m_photos = generations().photos; }

void RechargerPages()
{
    const quint64 fiche = ++generations().fiche;
    const auto charger = [fiche](JacketPage *page) {
        page->m_fiche = fiche;
        page->ChargerInfos();
    };
    for (int kind : {int(JaquetteDvd), int(JaquetteSlim), int(JaquetteCD), int(JaquetteEtiquette)})
        if (JacketPage *page = JacketPage::page(kind))
            charger(page);
    DebutLivret = 0;
    DebutLivretAffiche = 0;
    if (JacketPage *livret = JacketPage::page(JaquetteLivret))
        charger(livret);
}

void MiseEnPageToutesInfos()
{
    for (int kind : {int(JaquetteDvd), int(JaquetteCD), int(JaquetteSlim), int(JaquetteLivret)}) {
        JacketPage *p = JacketPage::page(kind);
        if (p && p->aMiseEnPageInfos())
            p->MiseEnPageInfos();
    }
}

void JacketPage::ConstruireCadre(const QString &caption)
{
    const CadrePage cadre = ConstruireCadrePage(this, caption, 0);
    FondCentre = cadre.FondCentre;
    Titre = cadre.Titre;
    Image1[0] = cadre.Logo;
    Image1[0]->setLeft(Titre->Width() - Image1[0]->Width() - 400);

    FondCentre->setPicture(ImageRessource(QStringLiteral("FondCentre")));
    Titre->setPicture(ImageRessource(QStringLiteral("titre")));
    const int petit = platform::twips::toPixelsRounded(100);
    resize(petit, petit);
}

void JacketPage::placerEnPixels(const QRect &geometry)
{
    // Whatever the page lays out before its first show (an album loaded on
    // another page) uses its real size.
    placerEtDisposer(this, geometry);
}

void JacketPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (FondCentre) {
        FondCentre->setWidth(double(platform::twips::fromPixels(width())));
        FondCentre->setHeight(double(platform::twips::fromPixels(height())));
    }
    UserControl_Resize();
}

void JacketPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    PrendreFicheOuverte();
    UserControl_Show();
}

void JacketPage::AppliquerFond(SSPanel *jaquette, const QVector<SSPanel *> &memeCouleur)
{
    const FondJaquette fond = LireFond();
    const QColor couleur = platform::vb::toQColor(fond.couleur);
    jaquette->setBackColor(couleur);
    jaquette->setPicture(QImage());
    for (SSPanel *p : memeCouleur)
        p->setBackColor(couleur);
    poserTexture(jaquette, fond.texture());
}

void JacketPage::AfficherTexture(SSPanel *jaquette) { poserTexture(jaquette, LireFond().fichierTexture); }

void JacketPage::poserTexture(SSPanel *jaquette, const QString &texture)
{
    if (texture.isEmpty())
        return;
    // Every page shows the same texture. A shipped one (or a copy of it) is
    // taken as the build decoded it, so that the start loads no picture
    // reader for it; any other is decoded once, through the picture cache.
    // An unreadable one leaves the plain colour, said once in the log however
    // many pages show it.
    const QImage img = imageEntiere(texture);
    if (!img.isNull()) {
        jaquette->setPicture(img);
        return;
    }
    static QSet<QString> dites;
    if (!dites.contains(texture)) {
        dites.insert(texture);
        qCWarning(lcEditors) << "texture" << texture << "cannot be read; plain colour shown";
    }
}
