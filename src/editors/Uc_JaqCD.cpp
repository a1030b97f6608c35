/*
 * Derives the CD jewel-box page from BoxPage and places its spine band. On resize it recentres the
 * box, rebuilds the format and prepares the title surface. The format puts Centre, 350 twips wide
 * and as tall as the box panel, at the panel's width minus its height, and sizes the small frames
 * and the left-hand band from it. The two information blocks are then narrowed to end before the
 * band.
 */
#include "Uc_JaqCD.h"

#include "model/Declarations.h"

QString Uc_JaqCD::boxName() { return NomBoite(JaquetteCD); }

Uc_JaqCD::Uc_JaqCD(QWidget *parent) : BoxPage(JaquetteCD, QStringLiteral("Boîtier CD   "), parent)
{
    ConstruireBoite();
    // Set after ConstruireBoite has made the spine bands and before initialiserBoite;
    // largeurBordGauche reads this band's width.
    BordGauche = Tranches[1];
    initialiserBoite();
}

Uc_JaqCD::~Uc_JaqCD() = default;

void Uc_JaqCD::UserControl_Resize()
{
    centrerBoite();
    AfficherFormatCd();
    preparerSurfaceTitre();
}

void Uc_JaqCD::AfficherFormatCd()
{
    PlacerTranche();
    AppliquerDispo();
}

void Uc_JaqCD::Traduction()
{
    afficherLegende(62);
    BoxPage::Traduction();
}

void Uc_JaqCD::PlacerTranche()
{
    // Worked case: a box panel 9000 wide and 4000 high puts Centre at left 5000, 350 wide; each
    // small frame is 350 by 490 (350 × 1.4).
    Centre->setHeight(DVD->Height());
    Centre->setLeft(DVD->Width() - DVD->Height());
    Centre->setTop(0);
    Centre->setWidth(350);
    for (SSPanel *cadre : PetitCadre) {
        cadre->setTop(1);
        cadre->setLeft(0);
        cadre->setWidth(Centre->Width());
        cadre->setHeight(cadre->Width() * 1.4);
    }
    BordGauche->setBounds(0, 0, Centre->Width(), Centre->Height());
    // The information blocks stop 120 twips short of the band: with Centre at 5000 and Info1 at
    // 240, Info1 becomes 4640 wide, and Info2 takes the same width.
    Info1->setWidth(Centre->Left() - Info1->Left() - 120);
    Info2->setWidth(Info1->Width());
}
