#include "editors/JacketPage.h"
#include "Uc_JaqCD.h"

#include "AlbumDisplay.h"
#include "PageBitmaps.h"
#include "model/Declarations.h"
#include "core/FontSets.h"
#include "model/BoxLayout.h"
#include "model/LayoutSettings.h"
#include "model/PictureFitting.h"
#include "core/Traduction.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"

#include <QFileInfo>
#include <QImageReader>
#include <QResizeEvent>
#include <QShowEvent>

namespace {
using platform::vb::intDiv;

// The pointer shown over the clickable cells.
const Qt::CursorShape kPointeurCellule = Qt::PointingHandCursor;

Twips twipsDe(double v) { return Twips(std::lround(v)); }
TwipsRect rectDe(const TwipsControl &c)
{
    return {twipsDe(c.Left()), twipsDe(c.Top()), twipsDe(c.Width()), twipsDe(c.Height())};
}
CadreDispo cadreDe(const TwipsControl &c) { return {rectDe(c), c.Visible()}; }
void appliquerCadre(TwipsControl &c, const CadreDispo &d)
{
    c.setBounds(d.rect.left, d.rect.top, d.rect.width, d.rect.height);
    c.setVisible(d.visible);
}
} // namespace

QString Uc_JaqCD::boxName() { return NomBoite(JaquetteCD); }

Uc_JaqCD::Uc_JaqCD(QWidget *parent) : JacketPage(JaquetteCD, parent)
{
    // ---- The page design, in containment order.
    ConstruireCadre(QStringLiteral("Boîtier CD   "));

    ImgTemp = new PictureBox(FondCentre);
    ImgTemp->setBounds(240, 6720, 495, 495);
    ImgTemp->setVisible(false);

    DVD = new SSPanel(FondCentre);
    DVD->setBounds(600, 1200, 11385, 5535);
    DVD->setBevel(SSPanel::Bevel::Inset);
    DVD->setPictureMode(SSPanel::PictureMode::Tiled);

    Centre = new SSPanel(DVD);
    Centre->setBounds(5760, 0, 330, 4815);
    Centre->setBevel(SSPanel::Bevel::Raised);
    Centre->setCursor(kPointeurCellule);
    connect(Centre, &SSPanel::Click, this, [] {
        if (JacketPage::albumDialog())
            JacketPage::albumDialog()();
    });

    BordGauche = new SSPanel(DVD);
    BordGauche->setBounds(0, 0, 330, 4815);
    BordGauche->setBevel(SSPanel::Bevel::Raised);

    // The spine-photo frames lie against the top of both spines: each spine's
    // border is drawn over its frame, so the jacket's outline stays whole.
    Centre->setBevelOverChildren(true);
    BordGauche->setBevelOverChildren(true);

    for (int i = 0; i < 2; ++i) {
        PetitCadre[i] = new SSPanel(i == 0 ? Centre : BordGauche);
        PetitCadre[i]->setBounds(30, 30, 280, 400);
        PetitCadre[i]->setIndex(i);
        PetitPhoto[i] = new ImageControl(PetitCadre[i]);
        PetitPhoto[i]->setBounds(0, 120, 255, 375);
        PetitPhoto[i]->setIndex(i);
    }

    const double lefts[4] = {6120, 7200, 8520, 9840};
    for (int i = 0; i < 4; ++i) {
        CadrePhoto1D[i] = new SSRibbon(DVD, SSRibbon::Look::PhotoFrame);
        CadrePhoto1D[i]->setBounds(lefts[i], 0, 1335, 1695);
        CadrePhoto1D[i]->setIndex(i);
        CadrePhoto1D[i]->setCursor(kPointeurCellule);
        CadrePhoto1D[i]->setVisible(i == 0);
        connect(CadrePhoto1D[i], &SSRibbon::Click, this, [this](int idx) { onPhotoFrameClick(0, idx); });
    }
    const double img2[2][4] = {{360, 2160, 4095, 1575}, {360, 3720, 4095, 1695}};
    for (int i = 0; i < 2; ++i) {
        Img2[i] = new SSRibbon(DVD, SSRibbon::Look::PhotoFrame);
        Img2[i]->setBounds(img2[i][0], img2[i][1], img2[i][2], img2[i][3]);
        Img2[i]->setIndex(i);
        Img2[i]->setCursor(kPointeurCellule);
        Img2[i]->setVisible(false);
        connect(Img2[i], &SSRibbon::Click, this, [this](int idx) { onPhotoFrameClick(2, idx); });
    }
    for (int i = 0; i < 2; ++i) {
        Img1[i] = new SSRibbon(DVD, SSRibbon::Look::PhotoFrame);
        Img1[i]->setBounds(i == 0 ? 360 : 2520, 120, 1935, 2055);
        Img1[i]->setIndex(i);
        Img1[i]->setCursor(kPointeurCellule);
        Img1[i]->setVisible(false);
        connect(Img1[i], &SSRibbon::Click, this, [this](int idx) { onPhotoFrameClick(1, idx); });
    }

    Info1 = new SSPanel(DVD);
    Info1->setBounds(6360, 3000, 4575, 700);
    Info1->setTransparent(true);
    const double inforLefts[3] = {0, 960, 2160};
    const double inforWidths[3] = {735, 975, 2415};
    const double libWidths[3] = {705, 765, 645};
    const char *libCaptions[3] = {"Année", "Durée", "Genre"};
    for (int i = 0; i < 3; ++i) {
        Infor[i] = new SSRibbon(Info1);
        Infor[i]->setBounds(inforLefts[i], 360, inforWidths[i], 255);
        Infor[i]->setFont(policeVerdana(8.25));
        Infor[i]->setIndex(i);
        connect(Infor[i], &SSRibbon::Click, this, [this, i](int) { onCellClick(Infor[i]); });
        Lib[i] = new LabelControl(Info1);
        Lib[i]->setBounds(inforLefts[i], 120, libWidths[i], 240);
        Lib[i]->setFont(policeVerdana(9.75, true));
        Lib[i]->setCaption(QString::fromUtf8(libCaptions[i]));
        Lib[i]->setIndex(i);
    }

    Info2 = new SSPanel(DVD);
    Info2->setBounds(5000, 3900, 5655, 1455);
    Info2->setTransparent(true);
    auto *num = new SSRibbon(Info2);
    num->setBounds(0, 0, 615, 255);
    num->setFont(policeVerdana(8.25));
    auto *titre = new SSRibbon(Info2);
    titre->setBounds(720, 0, 3975, 255);
    titre->setFont(policeVerdana(8.25));
    auto *duree = new SSRibbon(Info2);
    duree->setBounds(4800, 0, 735, 255);
    duree->setFont(policeVerdana(8.25));
    duree->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Pistes.setModele(num, titre, duree, [this](SSRibbon *cell) {
        connect(cell, &SSRibbon::Click, this, [this, cell](int) { onCellClick(cell); });
    });

    const double imgT1[2][2] = {{360, 120}, {2400, 120}};
    const double imgT2[2][2] = {{360, 2280}, {360, 4560}};
    for (int i = 0; i < 2; ++i) {
        ImgT1[i] = new ImageControl(DVD);
        ImgT1[i]->setBounds(imgT1[i][0], imgT1[i][1], 495, 615);
        ImgT1[i]->setIndex(i);
        ImgT1[i]->setVisible(false);
        ImgT2[i] = new ImageControl(DVD);
        ImgT2[i]->setBounds(imgT2[i][0], imgT2[i][1], 495, 615);
        ImgT2[i]->setIndex(i);
        ImgT2[i]->setVisible(false);
    }
    const double photo[4][2] = {{6240, 1440}, {7560, 1320}, {9000, 1320}, {10440, 1320}};
    for (int i = 0; i < 4; ++i) {
        Photo1D[i] = new ImageControl(DVD);
        Photo1D[i]->setBounds(photo[i][0], photo[i][1], 615, 495);
        Photo1D[i]->setIndex(i);
        Photo1D[i]->setVisible(i == 0);
    }

    UserControl_Initialize();
}

Uc_JaqCD::~Uc_JaqCD() = default;

// ------------------------------------------------------------------ events

void Uc_JaqCD::UserControl_Initialize()
{
    Info1->setLeft(BordGauche->Width() + 120);
    Info1->setTop(120);
    Info2->setLeft(Info1->Left());
    Info2->setTop(2400);
    EffacerFondBoitier();
    EffacerInfos();
}

void Uc_JaqCD::UserControl_Resize()
{
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
    AfficherFormatCd();
    picTemp = SurfaceTexte(platform::twips::toPixels(qint64(Centre->Width())),
                           platform::twips::toPixels(qint64(Centre->Height())));
}

void Uc_JaqCD::UserControl_Show()
{
    Traduction();
    // From here on every step runs on its own.
    AfficherTexture(DVD);
    MiseEnPageToutesInfos();
    if (!FicheAlbum[0].isEmpty())
        DessinerTitreTranche(FicheAlbum[0]);
    const bool photoTranche = LireFond().photoTranche;
    for (int i = 0; i < int(PetitPhoto.size()); ++i)
        PetitCadre[i]->setVisible(photoTranche);
    if (PhotosModifiees.CD) {
        ChargerPhotos();
        PhotosModifiees.CD = false;
    }
}

// ------------------------------------------------------- public operations

void Uc_JaqCD::AfficherFormatCd()
{
    PlacerTranche();
    AppliquerDispo();
}

void Uc_JaqCD::ReafficherPistes(int n)
{
    Pistes.RestackerPistes(n, *Info2, colonnesPermises(LireDispo(boxName())));
}

void Uc_JaqCD::MiseEnPageInfos()
{
    for (LabelControl *l : Lib)
        AppliquerPoliceLib(l);
    for (SSRibbon *cell : Infor) {
        cell->setCursor(kPointeurCellule);
        AppliquerPoliceInfos(cell);
    }
    CadrerInfos();
    // Read the style once for all rows: the rows share it.
    Pistes.appliquerStyle(LirePoliceStyle(StyleTexte::Pistes), kPointeurCellule);
    AppliquerCouleurs();
}

void Uc_JaqCD::CadrerInfos()
{
    Infor[2]->setWidth(Info1->Width() - Infor[2]->Left());
}

void Uc_JaqCD::ChargerInfos()
{
    AfficherFicheAlbum(Infor, Pistes, *Info2, boxName());
    DessinerTitreTranche(FicheAlbum[0]);
    ChargerPhotos();
    AppliquerDispo();
    DVD->update();
}

void Uc_JaqCD::ChargerUnePhoto(const QVariant &NumChamp, QWidget *, int, QWidget *)
{
    ImgTemp->setPicture(QImage());
    bool ok = false;
    const int champ = NumChamp.toInt(&ok);
    if (ok && champ >= 0 && champ < kNombreChampsFiche)
        ImgTemp->LoadPicture(FicheAlbum[champ]);
    AppliquerDispo();
}

int Uc_JaqCD::NombrePistes()
{
    return Pistes.DerniereLignePremiereColonne();
}

void Uc_JaqCD::Traduction()
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(Texte(62) + QString(10, QLatin1Char(' ')));
    Lib[0]->setCaption(Texte(31));
    Lib[1]->setCaption(Texte(30));
    Lib[2]->setCaption(Texte(27));
}

// ------------------------------------------------------------ private steps

void Uc_JaqCD::EffacerInfos()
{
    for (SSRibbon *cell : Infor)
        cell->setCaption(QString());
}

void Uc_JaqCD::PlacerTranche()
{
    Centre->setHeight(DVD->Height());
    Centre->setLeft(DVD->Width() - DVD->Height());
    Centre->setTop(0);
    Centre->setWidth(350);
    for (int i = 0; i < int(PetitPhoto.size()); ++i) {
        PetitCadre[i]->setTop(1);
        PetitCadre[i]->setLeft(0);
        PetitCadre[i]->setWidth(Centre->Width());
        PetitCadre[i]->setHeight(PetitCadre[i]->Width() * 1.4);
    }
    BordGauche->setBounds(0, 0, Centre->Width(), Centre->Height());
    Info1->setWidth(Centre->Left() - Info1->Left() - 120);
    Info2->setWidth(Info1->Width());
}

void Uc_JaqCD::AppliquerCouleurs()
{
    AppliquerFond(DVD, {PetitCadre[0], PetitCadre[1]});
}

void Uc_JaqCD::EffacerFondBoitier()
{
    DVD->setPicture(QImage());
}

void Uc_JaqCD::DessinerTitreTranche(const QString &title)
{
    // The title is drawn in memory: no scratch file is involved.
    Centre->setPicture(QImage());
    picTemp.backColor = DVD->BackColor();
    picTemp.Cls();
    const PoliceStyle style = LirePoliceStyle(StyleTexte::Titre);
    picTemp.foreColor = style.color();
    QFont f(familleDisponible(style.face));
    f.setPointSize(style.pointSize());
    picTemp.font = f;
    if (picTemp.image.isNull())
        return; // nothing to draw on yet: the spines stay plain
    const int h = picTemp.TextHeight(title);
    DessinerTexteVertical(picTemp, int(intDiv(picTemp.ScaleWidth() - h, 2)), title);
    Centre->setPicture(picTemp.image);
    Centre->setBackColor(DVD->BackColor());
    BordGauche->setPicture(picTemp.image);
    BordGauche->setBackColor(DVD->BackColor());
}

// ---------------------------------------------------------- photo loading

void Uc_JaqCD::chargerEmplacement(int f, ImageControl *X, SSRibbon *F, bool afficher)
{
    const QString path = FicheAlbum[f];
    X->setToolTip(path);
    ImgTemp->setPicture(QImage());
    ImgTemp->LoadPicture(path);
    F->setToolTip(path);
    X->setPicture(ImgTemp->Picture());
    if (afficher)
        X->setVisible(true);
    CadrerImageDecalee(*F, *X, *ImgTemp, F->Left(), F->Top());
}

void Uc_JaqCD::ChargerPhotos()
{
    chargerEmplacement(9, Photo1D[0], CadrePhoto1D[0], true);
    for (int i = 0; i < int(PetitPhoto.size()); ++i) {
        PetitPhoto[i]->setPicture(QImage());
        ImgTemp->setPicture(QImage());
        ImgTemp->LoadPicture(FicheAlbum[9]);
        PetitPhoto[i]->setPicture(ImgTemp->Picture());
        CadrerImage(*PetitCadre[i], *PetitPhoto[i], *ImgTemp);
        PetitPhoto[i]->setTop(1);
    }
    chargerEmplacement(10, ImgT1[0], Img1[0], false);
    chargerEmplacement(11, ImgT1[1], Img1[1], false);
    chargerEmplacement(12, ImgT2[0], Img2[0], false);
    chargerEmplacement(15, ImgT2[1], Img2[1], false);
    chargerEmplacement(16, Photo1D[1], CadrePhoto1D[1], true);
    chargerEmplacement(17, Photo1D[2], CadrePhoto1D[2], true);
    chargerEmplacement(18, Photo1D[3], CadrePhoto1D[3], true);
}

// ---------------------------------------------------------- layout

void Uc_JaqCD::placerPhoto(SSRibbon *frame, ImageControl *image, const QString &path)
{
    ImgTemp->setPicture(QImage());
    ImgTemp->LoadPicture(path);
    CadrerImageDecalee(*frame, *image, *ImgTemp, frame->Left(), frame->Top());
}

void Uc_JaqCD::montrerCadre(SSRibbon *frame, ImageControl *image, bool visible)
{
    frame->setVisible(visible);
    image->setVisible(visible);
}

void Uc_JaqCD::AppliquerDispo()
{
    GeometrieBoite boite;
    boite.largeur = twipsDe(DVD->Width());
    boite.hauteur = twipsDe(DVD->Height());
    boite.centreGauche = twipsDe(Centre->Left());
    boite.centreLargeur = twipsDe(Centre->Width());
    boite.bordLargeur = twipsDe(BordGauche->Width());
    boite.info1 = rectDe(*Info1);

    EtatDispo avant;
    avant.centreVisible = Centre->Visible();
    avant.info1Visible = Info1->Visible();
    avant.info2 = cadreDe(*Info2);
    for (int i = 0; i < 2; ++i) {
        avant.img1[i] = cadreDe(*Img1[i]);
        avant.img2[i] = cadreDe(*Img2[i]);
    }
    for (int i = 0; i < 4; ++i)
        avant.front[i] = cadreDe(*CadrePhoto1D[i]);

    const OptionsDispo dispo = LireDispo(boxName());
    const ResultatDispo r = CalculerDispo(boite, dispo, avant);

    // Apply the result: blocks, then frames with their images, then photos.
    const EtatDispo &e = r.etat;
    Centre->setVisible(e.centreVisible);
    Info1->setVisible(e.info1Visible);
    appliquerCadre(*Info2, e.info2);
    const auto appliquer = [](SSRibbon *frame, ImageControl *image, const CadreDispo &c) {
        appliquerCadre(*frame, c);
        image->setVisible(c.visible);
    };
    for (int i = 0; i < 2; ++i) {
        appliquer(Img1[i], ImgT1[i], e.img1[i]);
        appliquer(Img2[i], ImgT2[i], e.img2[i]);
    }
    for (int i = 0; i < 4; ++i)
        appliquer(CadrePhoto1D[i], Photo1D[i], e.front[i]);
    for (const PhotoAPlacer &p : r.photos) {
        switch (p.groupe) {
        case PhotoAPlacer::Img1: placerPhoto(Img1[p.index], ImgT1[p.index], ImgT1[p.index]->toolTip()); break;
        case PhotoAPlacer::Img2: placerPhoto(Img2[p.index], ImgT2[p.index], ImgT2[p.index]->toolTip()); break;
        case PhotoAPlacer::Front:
            placerPhoto(CadrePhoto1D[p.index], Photo1D[p.index], CadrePhoto1D[p.index]->toolTip());
            break;
        }
    }
    if (r.largeurColonne)
        Pistes.largeurColonne(*r.largeurColonne);
}

// ---------------------------------------------------------- click handlers

void Uc_JaqCD::onCellClick(SSRibbon *cell)
{
    if (cell->Value() && JacketPage::albumDialog())
        JacketPage::albumDialog()();
    cell->setValue(false);
}

void Uc_JaqCD::onPhotoFrameClick(int array, int index)
{
    if (index < 0)
        return;
    SSRibbon *frame = nullptr;
    ImageControl *image = nullptr;
    int champ1 = 0, champ2 = 0;
    if (array == 0 && index < 4) {
        frame = CadrePhoto1D[index];
        image = Photo1D[index];
        champ1 = index < 2 ? 9 : 17;
        champ2 = index < 2 ? 16 : 18;
    } else if (array == 1 && index < 2) {
        frame = Img1[index];
        image = ImgT1[index];
        champ1 = 10;
        champ2 = 11;
    } else if (array == 2 && index < 2) {
        frame = Img2[index];
        image = ImgT2[index];
        champ1 = 12;
        champ2 = 15;
    } else {
        return;
    }
    if (JacketPage::photoChooser())
        JacketPage::photoChooser()(frame, image, champ1, champ2, index);
    frame->setValue(false);
    PhotosModifiees.CD = false;
}
