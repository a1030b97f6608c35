#include "editors/JacketPage.h"
#include "JacketPage.h"

#include "PageBitmaps.h"
#include "core/FontSets.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"

#include <QCoreApplication>
#include <QHash>
#include <QResizeEvent>
#include <QShowEvent>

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
}

JacketPage *JacketPage::page(int kind)
{
    return registry().value(kind, nullptr);
}

void MiseEnPageToutesInfos()
{
    for (int kind : {int(JaquetteDvd), int(JaquetteCD), int(JaquetteSlim), int(JaquetteLivret)}) {
        JacketPage *p = JacketPage::page(kind);
        if (p && p->aMiseEnPageInfos())
            p->MiseEnPageInfos();
    }
}

QFont policeVerdana(double points, bool bold)
{
    QFont f(familleDisponible(QStringLiteral("verdana")));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

CadrePage ConstruireCadrePage(QWidget *page, const QString &caption, double logoLeft)
{
    CadrePage cadre;
    cadre.FondCentre = new SSPanel(page);
    cadre.FondCentre->setBounds(0, 0, 13155, 9645);
    cadre.FondCentre->setPictureMode(SSPanel::PictureMode::Stretched);
    cadre.FondCentre->setBackColor(QColor(226, 231, 239));

    cadre.Titre = new SSPanel(cadre.FondCentre);
    cadre.Titre->setBounds(0, 0, 12100, 600);
    cadre.Titre->setPictureMode(SSPanel::PictureMode::Stretched);
    cadre.Titre->setFont(policeVerdana(14.25, true));
    cadre.Titre->setForeColor(Qt::white);
    cadre.Titre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cadre.Titre->setCaption(caption);

    cadre.Logo = new ImageControl(cadre.Titre);
    cadre.Logo->setBounds(logoLeft, 60, 480, 480);
    cadre.Logo->setStretch(true);
    cadre.Logo->setPicture(ImageRessource(QStringLiteral("logo")));
    return cadre;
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

void JacketPage::placer(const QRect &geometry)
{
    const QSize avant = size();
    setGeometry(geometry);
    // A hidden widget gets its resize event only when first shown: deliver
    // it now, so that whatever the page lays out before then (an album
    // loaded on another page) uses its real size.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent e(size(), avant);
        QCoreApplication::sendEvent(this, &e);
    }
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
    if (!event->spontaneous())
        UserControl_Show();
}

void JacketPage::AppliquerFond(SSPanel *jaquette, const QVector<SSPanel *> &memeCouleur)
{
    const FondJaquette fond = LireFond();
    if (!fond.couleur)
        return; // not a colour number: the jacket keeps its colour and picture
    const QColor couleur = platform::vb::toQColor(*fond.couleur);
    jaquette->setBackColor(couleur);
    jaquette->setPicture(QImage());
    for (SSPanel *p : memeCouleur)
        p->setBackColor(couleur);
    if (!fond.texture().isEmpty()) {
        // An unreadable texture leaves the plain colour.
        const QImage img = chargerImage(fond.texture());
        if (!img.isNull())
            jaquette->setPicture(img);
    }
}

void JacketPage::AfficherTexture(SSPanel *jaquette)
{
    const QString texture = LireFond().fichierTexture;
    if (!texture.isEmpty()) {
        const QImage img = chargerImage(texture);
        if (!img.isNull())
            jaquette->setPicture(img);
    }
}
