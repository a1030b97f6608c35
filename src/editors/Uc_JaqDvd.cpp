/*
 * Derives the DVD box page from BoxPage and adds a hidden 480-twip store of the DVD logo. On each
 * resize it recentres the box, rebuilds the format, widens the Img2 frames to the track block and
 * centres the stretch box in FondCentre. The format reads the stretch setting for CleBoite, makes
 * the spine band 500 twips wide, centres it in the box panel and sizes the information blocks to
 * the space left of it. It also copies the logo into the title band and reapplies the layout.
 */
#include "Uc_JaqDvd.h"

#include "core/Pictures.h"
#include "widgets/TwipsChoices.h"
#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/ValueRules.h"

namespace {
using platform::vb::intDiv;
} // namespace

Uc_JaqDvd::Uc_JaqDvd(QWidget *parent) : BoxPage(JaquetteDvd, QString(), parent)
{
    ConstruireBoite();
    ImgTempLogo[0] = new ImageControl(this);
    // Kept hidden; AfficherFormatDvd copies its picture into Image1[0] each time the format is
    // rebuilt.
    ImgTempLogo[0]->setBounds(0, 0, 480, 480);
    ImgTempLogo[0]->setPicture(ImageRessource(QStringLiteral("logoDvd")));
    ImgTempLogo[0]->setVisible(false);
    // A one-track album keeps its row when the layout dialog restacks them.
    m_restackDepuisLigne0 = true;
    initialiserBoite();
}

Uc_JaqDvd::~Uc_JaqDvd() = default;

void Uc_JaqDvd::UserControl_Resize()
{
    centrerBoite();
    AfficherFormatDvd();
    for (SSRibbon *frame : Img2)
        frame->setWidth(Info2->Width());
    // intDiv keeps whole twips: FondCentre 9000 wide and Etirer 1500 wide give a left of 3750.
    Etirer->setLeft(double(intDiv(FondCentre->Width() - Etirer->Width(), 2)));
}

void Uc_JaqDvd::AfficherFormatDvd()
{
    Etirer->setValue(LireEtirer(CleBoite));
    // The width must be set before PlacerTranche, which centres the band from Centre->Width().
    Centre->setWidth(500);
    Centre->setHeight(DVD->Height());
    placerCadresPhotoTranche();
    PlacerTranche();
    afficherLegende(63);
    Image1[0]->setPicture(ImgTempLogo[0]->Picture());
    preparerSurfaceTitre();
    // From here on every step runs on its own.
    if (!FicheAlbum[champ::Titre].isEmpty())
        DessinerTitreTranche(FicheAlbum[champ::Titre]);
    AppliquerDispo();
}

void Uc_JaqDvd::PlacerTranche()
{
    Centre->setHeight(DVD->Height());
    // With the 500-twip band and a panel 9000 wide, the band's left is 4250. Info1 then runs from
    // its own left up to 4250.
    Centre->setLeft(double(intDiv(DVD->Width() - Centre->Width(), 2)));
    Centre->setTop(0);
    Info1->setWidth(Centre->Left() - Info1->Left());
    Info2->setWidth(Info1->Width());
}
