/*
 * Builds a tool page's frame from ConstruireCadrePage, finishes it once the page's controls exist,
 * and hands resize and show events to the page's own virtual steps. On a resize, the background
 * panel is sized to the page first.
 */
#include "ToolPage.h"

#include "CadrePage.h"
#include "Pictures.h"
#include "platform/Twips.h"

#include <QResizeEvent>
#include <QShowEvent>

ToolPage::ToolPage(QWidget *parent) : QWidget(parent)
{
    const CadrePage cadre = ConstruireCadrePage(this, QString(), 0);
    FondCentre = cadre.FondCentre;
    Titre = cadre.Titre;
    Image1[0] = cadre.Logo;
}

ToolPage::~ToolPage() = default;

void ToolPage::TerminerCadre(double largeurTitre)
{
    Titre->setWidth(largeurTitre);
    // placerLogo reads Titre->Width(), so it must run after the band has its new width.
    placerLogo();
    ChargerImagesFond();
    const int petit = platform::twips::toPixelsRounded(100);
    resize(petit, petit);
}

void ToolPage::ChargerImagesFond()
{
    FondCentre->setPicture(ImageRessource(QStringLiteral("FondCentre")));
    Titre->setPicture(ImageRessource(QStringLiteral("titre")));
}

// A 12100-twip band with a 600-twip logo puts the logo's left edge at 12100 - 600 - 400 = 11100.
void ToolPage::placerLogo() { Image1[0]->setLeft(Titre->Width() - Image1[0]->Width() - 400); }

void ToolPage::poserLegende(const QString &texte, int blancs)
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(texte + QString(blancs, QLatin1Char(' ')));
}

void ToolPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page's pixel size is converted to twips before UserControl_Resize runs, so the page's
    // layout sees the background already sized.
    FondCentre->setBounds(0, 0, double(platform::twips::fromPixels(width())),
                          double(platform::twips::fromPixels(height())));
    UserControl_Resize();
}

void ToolPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, so they do not translate
    // the page again.
    if (!event->spontaneous())
        UserControl_Show();
}
