#include "Uc_JaqDvd.h"

#include "core/PageBitmaps.h"
#include "widgets/TwipsChoices.h"
#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "platform/ValueRules.h"

namespace {
using platform::vb::intDiv;

BoxPage::Dessin dessinDvd()
{
    BoxPage::Dessin d;
    d.imgTemp = {4560, 8520, 495, 495};
    d.boite = {885, 1200, 11385, 7335};
    d.tranches = {{5442, 0, 500, 7335}};
    d.petitCadre = {0, 30, 500, 700};
    d.petitPhoto = {0, 1, 255, 375};
    const double lefts[4] = {5520, 6960, 8400, 9840};
    const double photo[4][2] = {{5760, 1320}, {7080, 1200}, {8520, 1200}, {9960, 1200}};
    for (int i = 0; i < 4; ++i) {
        d.cadres[i] = {lefts[i], 240, 1335, 1695};
        d.photos[i] = {photo[i][0], photo[i][1], 615, 495};
    }
    d.img1 = {QRectF(240, 240, 1935, 2055), QRectF(2280, 240, 1935, 2055)};
    d.imgT1 = {QRectF(240, 240, 495, 615), QRectF(2280, 240, 495, 615)};
    d.img2 = {QRectF(120, 2640, 4095, 2175), QRectF(120, 4920, 4095, 2175)};
    d.imgT2 = {QRectF(120, 2640, 495, 615), QRectF(120, 4920, 495, 615)};
    d.info1 = {120, 120, 5322, 700};
    d.info2 = {120, 2400, 5322, 1455};
    d.etirer = {5790, 8760, 1575, 255};
    return d;
}
} // namespace

Uc_JaqDvd::Uc_JaqDvd(QWidget *parent) : BoxPage(JaquetteDvd, QString(), parent)
{
    ConstruireBoite(dessinDvd());
    ImgTempLogo[0] = new ImageControl(this);
    ImgTempLogo[0]->setBounds(0, 0, 480, 480);
    ImgTempLogo[0]->setPicture(ImageRessource(QStringLiteral("logoDvd")));
    ImgTempLogo[0]->setVisible(false);
    // A one-track album keeps its row when the layout dialog restacks them,
    // and a photo reloaded at show time goes back through the layout.
    m_restackDepuisLigne0 = true;
    m_dispoApresPhotos = true;
    initialiserBoite();
}

Uc_JaqDvd::~Uc_JaqDvd() = default;

ReglesDispo Uc_JaqDvd::reglesDispo() const { return reglesDispoDvd(); }

void Uc_JaqDvd::UserControl_Resize()
{
    centrerBoite();
    AfficherFormatDvd();
    for (SSRibbon *frame : Img2)
        frame->setWidth(Info2->Width());
    Etirer->setLeft(double(intDiv(FondCentre->Width() - Etirer->Width(), 2)));
}

void Uc_JaqDvd::AfficherFormatDvd()
{
    Etirer->setValue(LireEtirer(CleBoite));
    Centre->setWidth(500);
    Centre->setHeight(DVD->Height());
    for (SSPanel *cadre : PetitCadre) {
        cadre->setLeft(0);
        cadre->setWidth(Centre->Width());
        cadre->setHeight(cadre->Width() * 1.4);
    }
    PlacerTranche();
    afficherLegende(63);
    Image1[0]->setPicture(ImgTempLogo[0]->Picture());
    preparerSurfaceTitre();
    // From here on every step runs on its own.
    if (!FicheAlbum[champ::Titre].isEmpty())
        DessinerTitreTranche(FicheAlbum[champ::Titre]);
    AppliquerDispo();
    for (ImageControl *photo : PetitPhoto)
        photo->setTop(1);
}

void Uc_JaqDvd::PlacerTranche()
{
    Centre->setHeight(DVD->Height());
    Centre->setLeft(double(intDiv(DVD->Width() - Centre->Width(), 2)));
    Centre->setTop(0);
    Info1->setWidth(Centre->Left() - Info1->Left());
    Info2->setWidth(Info1->Width());
}
