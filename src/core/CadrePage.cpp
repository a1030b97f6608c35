/*
 * Builds a page's frame as nested widgets: the page holds the background panel, the panel holds
 * the band, and the band holds the logo. Each widget has its parent, so Qt deletes it with the
 * page; the returned CadrePage only points at them.
 */
#include "CadrePage.h"

#include "Pictures.h"
#include "widgets/Polices.h"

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
    // A logo 480 twips square, placed 60 from the top, is centred in the 600-twip band (60 + 480 +
    // 60); only its left edge varies by page.
    cadre.Logo->setBounds(logoLeft, 60, 480, 480);
    cadre.Logo->setStretch(true);
    cadre.Logo->setPicture(ImageRessource(QStringLiteral("logo")));
    return cadre;
}
