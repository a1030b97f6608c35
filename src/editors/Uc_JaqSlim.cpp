#include "Uc_JaqSlim.h"

#include "widgets/TwipsChoices.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/ValueRules.h"

namespace {
using platform::vb::intDiv;

// The page's design: every control where the page starts (twips).
BoxPage::Dessin dessinSlim()
{
    BoxPage::Dessin d;
    d.imgTemp = {4800, 8040, 495, 495};
    d.boite = {240, 1200, 11385, 5535};
    d.tranches = {{5400, 0, 330, 4815}};
    d.petitCadre = {30, 30, 280, 400};
    d.petitPhoto = {0, 120, 255, 375};
    const double lefts[4] = {5760, 7200, 8640, 10080};
    const double photo[4][2] = {{5880, 240}, {7200, 120}, {8640, 120}, {10080, 120}};
    for (int i = 0; i < 4; ++i) {
        d.cadres[i] = {lefts[i], 480, 1335, 1695};
        d.photos[i] = {photo[i][0], photo[i][1], 615, 495};
    }
    d.img1 = {QRectF(120, 120, 1935, 2055), QRectF(2280, 120, 1935, 2055)};
    d.imgT1 = {QRectF(240, 120, 495, 615), QRectF(2280, 120, 495, 615)};
    d.img2 = {QRectF(360, 2280, 4095, 1335), QRectF(360, 3720, 4095, 1695)};
    d.imgT2 = {QRectF(120, 2280, 495, 615), QRectF(120, 4560, 495, 615)};
    d.info1 = {6120, 3960, 4575, 700};
    d.info2 = {5880, 2520, 5655, 1455};
    d.etirer = {0, 6500, 1575, 255};
    return d;
}

// Top of the box panel once the page is placed.
constexpr double kHautBoite = 1300;
// The stretch check box lies this far under the box panel.
constexpr double kEcartEtirer = 150;
} // namespace

Uc_JaqSlim::Uc_JaqSlim(QWidget *parent) : BoxPage(JaquetteSlim, QString(), parent)
{
    ConstruireBoite(dessinSlim());
    // A photo reloaded at show time goes back through the layout, so that
    // hidden frames stay hidden and a stretched cover stays stretched.
    m_dispoApresPhotos = true;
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
    for (SSPanel *cadre : PetitCadre) {
        cadre->setLeft(0);
        cadre->setWidth(Centre->Width());
        cadre->setHeight(cadre->Width() * 1.4);
    }
    Info1->setWidth(Centre->Left() - Info1->Left());
    Info2->setWidth(Info1->Width());
}
