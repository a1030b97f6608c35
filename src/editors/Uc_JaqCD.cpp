#include "Uc_JaqCD.h"

#include "AlbumDisplay.h"
#include "PageBitmaps.h"
#include "core/Declarations.h"
#include "core/FontSets.h"
#include "core/PictureFitting.h"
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

QString optionTexte(const QString &section, const QString &key, const QString &def)
{
    return platform::GetSetting(section, key, def);
}
} // namespace

QString Uc_JaqCD::boxName() { return NomBoite(JaquetteCD); }

Uc_JaqCD::Uc_JaqCD(QWidget *parent) : JacketPage(JaquetteCD, parent)
{
    // ---- The page design, in containment order.
    const CadrePage cadre = ConstruireCadrePage(this, QStringLiteral("Boîtier CD   "), 9600);
    FondCentre = cadre.FondCentre;
    Titre = cadre.Titre;
    Image1[0] = cadre.Logo;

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
    for (SSRibbon *cell : {num, titre, duree}) {
        cell->setIndex(0);
        connect(cell, &SSRibbon::Click, this, [this, cell](int) { onCellClick(cell); });
    }
    NumPiste = {num};
    Piste = {titre};
    DureePiste = {duree};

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
    Titre->setWidth(12100);
    Image1[0]->setLeft(Titre->Width() - Image1[0]->Width() - 400);
    Info1->setLeft(BordGauche->Width() + 120);
    Info1->setTop(120);
    Info2->setLeft(Info1->Left());
    Info2->setTop(2400);
    const int petit = platform::twips::toPixelsRounded(100);
    resize(petit, petit);
    ChargerImagesFond();
    EffacerFondBoitier();
    EffacerInfos();
}

void Uc_JaqCD::resizeEvent(QResizeEvent *event)
{
    JacketPage::resizeEvent(event);
    UserControl_Resize();
}

void Uc_JaqCD::UserControl_Resize()
{
    FondCentre->setWidth(double(platform::twips::fromPixels(width())));
    FondCentre->setHeight(double(platform::twips::fromPixels(height())));
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
    AfficherFormatCd();
    picTemp = SurfaceTexte(platform::twips::toPixels(qint64(Centre->Width())),
                           platform::twips::toPixels(qint64(Centre->Height())));
}

void Uc_JaqCD::showEvent(QShowEvent *event)
{
    JacketPage::showEvent(event);
    if (!event->spontaneous())
        UserControl_Show();
}

void Uc_JaqCD::UserControl_Show()
{
    Traduction();
    // From here on every step runs on its own.
    const QString texture = optionTexte(QStringLiteral("Textures"), QStringLiteral("Texture"), QString());
    if (!texture.isEmpty()) {
        const QImage img = chargerImage(texture);
        if (!img.isNull())
            DVD->setPicture(img);
    }
    MiseEnPageToutesInfos();
    if (!FicheAlbum[0].isEmpty())
        DessinerTitreTranche(FicheAlbum[0]);
    const bool photoTranche =
        lireVerite(optionTexte(QStringLiteral("Options"), QStringLiteral("PhotoTranche"), QStringLiteral("1")), true);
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
    RestackerPistes(n, NumPiste, Piste, DureePiste, Info2, boxName());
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
    const PoliceStyle pistes = LirePoliceStyle(StyleTexte::Pistes);
    for (int i = 0; i < NumPiste.size(); ++i) {
        for (SSRibbon *cell : {NumPiste.value(i), Piste.value(i), DureePiste.value(i)}) {
            if (!cell)
                continue;
            cell->setCursor(kPointeurCellule);
            AppliquerPolice(cell, pistes);
        }
    }
    AppliquerCouleurs();
}

void Uc_JaqCD::CadrerInfos()
{
    Infor[2]->setWidth(Info1->Width() - Infor[2]->Left());
}

void Uc_JaqCD::ChargerInfos()
{
    AfficherFicheAlbum(Infor, NumPiste, Piste, DureePiste, Info2, boxName(), [this](SSRibbon *cell) {
        connect(cell, &SSRibbon::Click, this, [this, cell](int) { onCellClick(cell); });
    });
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
    return DerniereLignePremiereColonne(Piste);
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
    const QString texte = optionTexte(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xFFFFFF));
    const std::optional<double> n = lireNombre(texte);
    if (!n || *n < 0 || *n > 0xFFFFFF)
        return; // not a colour number: the jacket keeps its colour and picture
    const QColor fond = platform::vb::toQColor(quint32(*n));
    DVD->setBackColor(fond);
    DVD->setPicture(QImage());
    for (int i = 0; i < int(PetitPhoto.size()); ++i)
        PetitCadre[i]->setBackColor(fond);
    const std::optional<double> mode = lireNombre(optionTexte(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("0")));
    const QString texture = optionTexte(QStringLiteral("Textures"), QStringLiteral("Texture"), QString());
    if (mode && *mode == 0 && !texture.isEmpty()) {
        // An unreadable texture leaves the plain colour.
        const QImage img = chargerImage(texture);
        if (!img.isNull())
            DVD->setPicture(img);
    }
}

void Uc_JaqCD::ChargerImagesFond()
{
    FondCentre->setPicture(ImageRessource(QStringLiteral("FondCentre")));
    Titre->setPicture(ImageRessource(QStringLiteral("titre")));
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
    const QString box = boxName();
    // An option that holds no number matches none of the choices.
    const auto option = [&box](const char *key, const char *def) {
        return lireOptionDispo(box, QString::fromLatin1(key), QString::fromLatin1(def));
    };
    const auto est = [](const std::optional<double> &v, double x) { return v && *v == x; };

    const double dvdW = DVD->Width(), dvdH = DVD->Height();
    const std::optional<double> infos2 = option("Infos 2", "0");
    if (est(infos2, -1)) {
        // Whole-picture mode: photo 1 fills the jacket.
        Centre->setVisible(false);
        Info1->setVisible(false);
        Info2->setVisible(false);
        for (int i = 0; i < 2; ++i)
            montrerCadre(Img1[i], ImgT1[i], false);
        for (int i = 0; i < 2; ++i)
            montrerCadre(Img2[i], ImgT2[i], false);
        for (int i = 0; i < 4; ++i)
            montrerCadre(CadrePhoto1D[i], Photo1D[i], false);
        CadrePhoto1D[0]->setBounds(50, 50, dvdW - 100, dvdH - 100);
        CadrePhoto1D[0]->setVisible(true);
        placerPhoto(CadrePhoto1D[0], Photo1D[0], CadrePhoto1D[0]->toolTip());
    } else {
        Centre->setVisible(true);
        if (!est(option("1PhotoG", "0"), -1)) {
            // Normal back card. First part: information block or photos.
            if (est(option("Infos 0", "-1"), -1)) {
                Info1->setVisible(true);
                montrerCadre(Img1[0], ImgT1[0], false);
                montrerCadre(Img1[1], ImgT1[1], false);
            } else {
                Img1[0]->setHeight(2055);
                Img1[0]->setLeft(Info1->Left());
                Info1->setVisible(false);
                if (est(option("Options1", "0"), 0)) {
                    montrerCadre(Img1[0], ImgT1[0], true);
                    montrerCadre(Img1[1], ImgT1[1], false);
                    Img1[0]->setWidth(Info1->Width());
                    placerPhoto(Img1[0], ImgT1[0], ImgT1[0]->toolTip());
                } else {
                    montrerCadre(Img1[0], ImgT1[0], true);
                    montrerCadre(Img1[1], ImgT1[1], true);
                    for (int i = 0; i < 2; ++i) {
                        Img1[i]->setWidth(double(intDiv(Info1->Width() - Info1->Left(), 2)));
                        Img1[0]->setLeft(Info1->Left());
                        Img1[1]->setLeft(Img1[0]->Width() + 2 * Info1->Left());
                        Img1[0]->setTop(Img1[1]->Top());
                        placerPhoto(Img1[i], ImgT1[i], ImgT1[i]->toolTip());
                    }
                }
            }
            // Top of the track block.
            if (est(option("Infos 0", "-1"), -1))
                Info2->setTop(Info1->Height() + 2 * Info1->Top());
            else
                Info2->setTop(Img1[0]->Height() + 2 * Img1[0]->Top());
            Info2->setHeight(dvdH - Info2->Top() - 100);
            // Second part: track list or photos.
            if (est(option("Infos 1", "-1"), -1)) {
                Info2->setVisible(true);
                montrerCadre(Img2[0], ImgT2[0], false);
                montrerCadre(Img2[1], ImgT2[1], false);
            } else {
                Info2->setVisible(false);
                if (est(option("Options2", "0"), 0)) {
                    montrerCadre(Img2[0], ImgT2[0], true);
                    montrerCadre(Img2[1], ImgT2[1], false);
                    Img2[0]->setWidth(Centre->Left() - BordGauche->Width() - 40);
                    Img2[0]->setHeight(Info2->Height());
                    Img2[0]->setTop(Info2->Top() - 50);
                    placerPhoto(Img2[0], ImgT2[0], ImgT2[0]->toolTip());
                } else {
                    montrerCadre(Img2[0], ImgT2[0], true);
                    montrerCadre(Img2[1], ImgT2[1], true);
                    for (int i = 0; i < 2; ++i) {
                        Img2[i]->setHeight(double(intDiv(Info2->Height(), 2)) - 100);
                        Img2[0]->setTop(Info2->Top());
                        Img2[i]->setWidth(Centre->Left() - BordGauche->Width() - 40);
                        Img2[1]->setTop(Img2[0]->Height() + Info2->Top() + 100);
                        placerPhoto(Img2[i], ImgT2[i], ImgT2[i]->toolTip());
                    }
                }
            }
        } else {
            // The track list alone over the whole back card.
            Info1->setVisible(false);
            Info2->setVisible(false);
            for (int i = 0; i < 2; ++i)
                montrerCadre(Img1[i], ImgT1[i], false);
            for (int i = 0; i < 2; ++i)
                montrerCadre(Img2[i], ImgT2[i], false);
            Info2->setTop(120);
            Info2->setHeight(dvdH - 2 * Info2->Top());
            Info2->setVisible(true);
        }

        // Front area.
        const double W = dvdW - Centre->Left() - Centre->Width();
        const double FL = Centre->Left() + Centre->Width();
        const double H2 = double(intDiv(dvdH - 100, 2)) - 100;
        const double demi = double(intDiv(W, 2)) - 100;
        const auto montrerAvecPhoto = [this](int i) {
            montrerCadre(CadrePhoto1D[i], Photo1D[i], true);
            placerPhoto(CadrePhoto1D[i], Photo1D[i], CadrePhoto1D[i]->toolTip());
        };
        const std::optional<double> options3 = option("Options3", "0");
        const auto bas = [this]() { return CadrePhoto1D[0]->Height() + 2 * CadrePhoto1D[0]->Top(); };
        if (est(options3, 0)) {
            for (int i = 0; i < 4; ++i) {
                SSRibbon *f = CadrePhoto1D[i];
                f->setWidth(W - 100);
                f->setHeight(dvdH - 100);
                f->setTop(double(intDiv(dvdH - f->Height(), 2)));
                f->setLeft(FL + double(intDiv(W - f->Width(), 2)));
                if (i == 0)
                    montrerAvecPhoto(i);
                else
                    montrerCadre(f, Photo1D[i], false);
            }
        } else if (est(options3, 1)) {
            for (int i = 0; i < 4; ++i) {
                SSRibbon *f = CadrePhoto1D[i];
                f->setWidth(W - 100);
                f->setHeight(H2);
                f->setLeft(FL + double(intDiv(W - f->Width(), 2)));
                if (i < 2) {
                    CadrePhoto1D[0]->setTop(100);
                    CadrePhoto1D[1]->setTop(bas());
                    montrerAvecPhoto(i);
                } else {
                    montrerCadre(f, Photo1D[i], false);
                }
            }
        } else if (est(options3, 2)) {
            const std::optional<double> haut = option("Options3_Haut", "0");
            const bool grandEnHaut = !haut || *haut == 0;
            SSRibbon *f0 = CadrePhoto1D[0], *f1 = CadrePhoto1D[1], *f2 = CadrePhoto1D[2];
            if (grandEnHaut) {
                f0->setWidth(W - 100);
                f0->setHeight(H2);
                f0->setTop(100);
                f0->setLeft(FL + double(intDiv(W - f0->Width(), 2)));
                montrerAvecPhoto(0);
                f1->setWidth(demi);
                f1->setHeight(H2);
                f1->setTop(bas());
                f1->setLeft(FL + 100);
                montrerAvecPhoto(1);
                f2->setWidth(demi);
                f2->setHeight(H2);
                f2->setTop(f1->Top());
                f2->setLeft(FL + f2->Width() + 100);
                montrerAvecPhoto(2);
            } else {
                f0->setWidth(demi);
                f0->setHeight(H2);
                f0->setTop(100);
                f0->setLeft(FL + 100);
                montrerAvecPhoto(0);
                f1->setWidth(demi);
                f1->setHeight(H2);
                f1->setTop(100);
                f1->setLeft(FL + f1->Width() + 100);
                montrerAvecPhoto(1);
                f2->setWidth(W - 100);
                f2->setHeight(H2);
                f2->setTop(bas());
                f2->setLeft(FL + double(intDiv(W - f2->Width(), 2)));
                montrerAvecPhoto(2);
            }
            montrerCadre(CadrePhoto1D[3], Photo1D[3], false);
        } else if (est(options3, 3)) {
            for (int i = 0; i < 4; ++i) {
                SSRibbon *f = CadrePhoto1D[i];
                f->setWidth(demi);
                f->setHeight(H2);
                f->setLeft(i % 2 == 0 ? FL + 100 : FL + f->Width() + 100);
                f->setTop(i < 2 ? 100 : bas());
                montrerAvecPhoto(i);
            }
        }
    }

    // Common tail: track block width and title cell widths.
    Info2->setWidth(Centre->Left() - 200 - BordGauche->Width());
    std::optional<double> colonnes = option("Options4", "0");
    if (est(option("1PhotoG", "0"), 0))
        colonnes = 0.0;
    double D = -1;
    if (est(colonnes, 0))
        D = Info2->Width();
    else if (est(colonnes, 1))
        D = double(intDiv(Info2->Width(), 2));
    else if (est(colonnes, 2))
        D = double(intDiv(Info2->Width(), 3));
    else if (est(colonnes, 3))
        D = double(intDiv(Info2->Width(), 4));
    if (D >= 0) {
        for (int i = 0; i < NumPiste.size() && i < Piste.size() && i < DureePiste.size(); ++i) {
            const double w = D - NumPiste[i]->Width() - DureePiste[i]->Width() - 30;
            // A negative width is refused: the cell keeps its width.
            if (w >= 0)
                Piste[i]->setWidth(w);
        }
    }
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
