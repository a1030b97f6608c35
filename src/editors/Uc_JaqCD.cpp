#include "Uc_JaqCD.h"

#include "model/Declarations.h"

QString Uc_JaqCD::boxName() { return NomBoite(JaquetteCD); }

namespace {
BoxPage::Dessin dessinCd()
{
    BoxPage::Dessin d;
    d.imgTemp = {240, 6720, 495, 495};
    d.boite = {600, 1200, 11385, 5535};
    d.tranches = {{5760, 0, 330, 4815}, {0, 0, 330, 4815}};
    d.petitCadre = {30, 30, 280, 400};
    d.petitPhoto = {0, 120, 255, 375};
    const double lefts[4] = {6120, 7200, 8520, 9840};
    const double photo[4][2] = {{6240, 1440}, {7560, 1320}, {9000, 1320}, {10440, 1320}};
    for (int i = 0; i < 4; ++i) {
        d.cadres[i] = {lefts[i], 0, 1335, 1695};
        d.photos[i] = {photo[i][0], photo[i][1], 615, 495};
    }
    d.img2 = {QRectF(360, 2160, 4095, 1575), QRectF(360, 3720, 4095, 1695)};
    d.img1 = {QRectF(360, 120, 1935, 2055), QRectF(2520, 120, 1935, 2055)};
    d.imgT1 = {QRectF(360, 120, 495, 615), QRectF(2400, 120, 495, 615)};
    d.imgT2 = {QRectF(360, 2280, 495, 615), QRectF(360, 4560, 495, 615)};
    d.info1 = {6360, 3000, 4575, 700};
    d.info2 = {5000, 3900, 5655, 1455};
    return d;
}
} // namespace

Uc_JaqCD::Uc_JaqCD(QWidget *parent) : BoxPage(JaquetteCD, QStringLiteral("Boîtier CD   "), parent)
{
    ConstruireBoite(dessinCd());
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
    Info1->setWidth(Centre->Left() - Info1->Left() - 120);
    Info2->setWidth(Info1->Width());
}
