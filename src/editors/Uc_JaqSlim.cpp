#include "Uc_JaqSlim.h"

#include "widgets/TwipsChoices.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/ValueRules.h"

namespace {
using platform::vb::intDiv;

// Top of the box panel once the page is placed.
constexpr double kHautBoite = 1300;
// The stretch check box lies this far under the box panel.
constexpr double kEcartEtirer = 150;
} // namespace

Uc_JaqSlim::Uc_JaqSlim(QWidget *parent) : BoxPage(JaquetteSlim, QString(), parent)
{
    ConstruireBoite();
    initialiserBoite();
    // The page's first size (100 twips square, until the main window places
    // it) runs its resize steps once: the layout dialog and the frames that
    // take the track block's width find the blocks where the page put them.
    UserControl_Resize();
}

Uc_JaqSlim::~Uc_JaqSlim() = default;

void Uc_JaqSlim::UserControl_Resize()
{
    centrerBoite();
    DVD->setTop(kHautBoite);
    for (SSRibbon *frame : Img2)
        frame->setWidth(Info2->Width());
    AfficherFormatSlim();
    Etirer->setLeft(double(intDiv(FondCentre->Width() - Etirer->Width(), 2)));
    Etirer->setTop(DVD->Top() + DVD->Height() + kEcartEtirer);
    preparerSurfaceTitre();
}

void Uc_JaqSlim::AfficherFormatSlim()
{
    PlacerTranche();
    Etirer->setValue(LireEtirer(CleBoite));
    AppliquerDispo();
}

void Uc_JaqSlim::Traduction()
{
    afficherLegende(65, 14);
    BoxPage::Traduction();
}

void Uc_JaqSlim::PlacerTranche()
{
    Centre->setHeight(DVD->Height());
    Centre->setLeft(double(intDiv(DVD->Width() - Centre->Width(), 2)));
    Centre->setTop(0);
    placerCadresPhotoTranche();
    Info1->setWidth(Centre->Left() - Info1->Left());
    Info2->setWidth(Info1->Width());
}
