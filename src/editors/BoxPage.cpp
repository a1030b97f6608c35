#include "BoxPage.h"

#include "AlbumDisplay.h"
#include "widgets/TwipsChoices.h"
#include "core/FontSets.h"
#include "core/Traduction.h"
#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "model/LayoutSettings.h"
#include "model/PictureFitting.h"
#include "model/PrintLayout.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"

#include <QtMath>

#include <cmath>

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
    c.setBounds(d.rect);
    c.setVisible(d.visible);
}
} // namespace

BoxPage::BoxPage(int kind, const QString &caption, QWidget *parent) : JacketPage(kind, parent), CleBoite(NomBoite(kind))
{
    ConstruireCadre(caption);
}

BoxPage::~BoxPage() = default;

void BoxPage::ConstruireBoite()
{
    // Only the box kinds make box pages.
    const DessinBoite d = dessinBoite(kind()).value();
    ImgTemp = new PictureBox(FondCentre);
    ImgTemp->setBounds(d.imgTemp);
    ImgTemp->setVisible(false);

    DVD = new SSPanel(FondCentre);
    DVD->setBounds(d.boite);
    DVD->setBevel(SSPanel::Bevel::Inset);
    DVD->setPictureMode(SSPanel::PictureMode::Tiled);

    for (const QRectF &tranche : d.tranches) {
        auto *bande = new SSPanel(DVD);
        bande->setBounds(tranche);
        bande->setBevel(SSPanel::Bevel::Raised);
        // The spine-photo frame lies against the top of its spine: the
        // spine's border is drawn over it, so the jacket's outline stays whole.
        bande->setBevelOverChildren(true);
        Tranches.append(bande);
    }
    Centre = Tranches.value(0);
    if (Centre) {
        Centre->setCursor(kPointeurCellule);
        connect(Centre, &SSPanel::Click, this, [] {
            if (JacketPage::albumDialog())
                JacketPage::albumDialog()();
        });
    }
    m_photoSurTranche = d.photoSurTranche;
    for (int i = 0; i < Tranches.size(); ++i) {
        auto *cadre = new SSPanel(Tranches[i]);
        cadre->setBounds(CadrePhotoTranche(kind()).value_or(d.petitCadre));
        cadre->setIndex(i);
        // Empty, the frame lets the spine's title show through it, as the
        // CD page's frames always do (chargerPhotosTranche).
        cadre->setTransparent(true);
        auto *photo = new ImageControl(cadre);
        photo->setBounds(d.petitPhoto);
        photo->setIndex(i);
        PetitCadre.append(cadre);
        PetitPhoto.append(photo);
    }

    const auto cadrePhoto = [this](const QRectF &r, int index, int array) {
        auto *frame = new SSRibbon(DVD, SSRibbon::Look::PhotoFrame);
        frame->setBounds(r);
        frame->setIndex(index);
        frame->setCursor(kPointeurCellule);
        connect(frame, &SSRibbon::Click, this, [this, array](int idx) { onPhotoFrameClick(array, idx); });
        return frame;
    };
    for (int i = 0; i < 4; ++i) {
        CadrePhoto1D[i] = cadrePhoto(d.cadres[i], i, 0);
        CadrePhoto1D[i]->setVisible(i == 0);
    }
    for (int i = 0; i < 2; ++i) {
        Img2[i] = cadrePhoto(d.img2[i], i, 2);
        Img2[i]->setVisible(false);
    }
    for (int i = 0; i < 2; ++i) {
        Img1[i] = cadrePhoto(d.img1[i], i, 1);
        Img1[i]->setVisible(false);
    }

    Info1 = new SSPanel(DVD);
    Info1->setBounds(d.info1);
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
    Info2->setBounds(d.info2);
    Info2->setTransparent(true);
    Pistes.creerModele(Info2, 0, [this](SSRibbon *cell) {
        connect(cell, &SSRibbon::Click, this, [this, cell](int) { onCellClick(cell); });
    });

    for (int i = 0; i < 2; ++i) {
        ImgT1[i] = new ImageControl(DVD);
        ImgT1[i]->setBounds(d.imgT1[i]);
        ImgT1[i]->setIndex(i);
        ImgT1[i]->setVisible(false);
        ImgT2[i] = new ImageControl(DVD);
        ImgT2[i]->setBounds(d.imgT2[i]);
        ImgT2[i]->setIndex(i);
        ImgT2[i]->setVisible(false);
    }
    for (int i = 0; i < 4; ++i) {
        Photo1D[i] = new ImageControl(DVD);
        Photo1D[i]->setBounds(d.photos[i]);
        Photo1D[i]->setIndex(i);
        Photo1D[i]->setVisible(i == 0);
    }

    if (!d.etirer.isEmpty()) {
        Etirer = new SSCheck(FondCentre);
        Etirer->setBounds(d.etirer);
        Etirer->setFont(policeVerdana(8.25));
        Etirer->setCaption(QStringLiteral("Etiré"));
        Etirer->setVisible(false);
        // Only the user's click writes the option back: setting the box from
        // the stored value raises no Click.
        connect(Etirer, &SSCheck::Click, this, [this](int) { onEtirerClick(); });
    }
}

// ------------------------------------------------------------ frame steps

void BoxPage::initialiserBoite()
{
    Info1->setLeft(largeurBordGauche() + kMargeInfos);
    Info1->setTop(kMargeInfos);
    Info2->setLeft(Info1->Left());
    Info2->setTop(2400);
    EffacerFondBoitier();
    EffacerInfos();
}

void BoxPage::centrerBoite()
{
    DVD->setLeft(double(intDiv(FondCentre->Width() - DVD->Width(), 2)));
}

void BoxPage::placerCadresPhotoTranche()
{
    const std::optional<QRectF> r = CadrePhotoTranche(kind());
    if (!r)
        return;
    for (SSPanel *cadre : PetitCadre)
        cadre->setBounds(*r);
}

void BoxPage::preparerSurfaceTitre()
{
    picTemp = SurfaceTexte(platform::twips::toPixels(qint64(Centre->Width())),
                           platform::twips::toPixels(qint64(Centre->Height())));
}

void BoxPage::afficherLegende(int texte, int blancs)
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(Texte(texte) + QString(blancs, QLatin1Char(' ')));
}

void BoxPage::UserControl_Show()
{
    Traduction();
    // From here on every step runs on its own.
    AfficherTexture(DVD);
    MiseEnPageToutesInfos();
    // The title is drawn again on the box colour the styles' pass just set.
    if (!FicheAlbum[champ::Titre].isEmpty())
        DessinerTitreTranche(FicheAlbum[champ::Titre]);
    const bool photoTranche = LireFond().photoTranche;
    for (SSPanel *cadre : PetitCadre)
        cadre->setVisible(photoTranche);
    if (PhotosEnRetard()) {
        ChargerPhotos();
        PhotosVues();
        // The photo loading shows every image; the layout hides again those
        // of the frames it does not use, and stretches a stretched photo, so
        // that a photo chosen on another page leaves this page as its layout
        // shows it, as its print and a jacket reopened show it.
        AppliquerDispo();
    }
}

// ------------------------------------------------------- public operations

void BoxPage::ReafficherPistes(int n)
{
    Pistes.RestackerPistes(n, *Info2, colonnesPermises(LireDispo(CleBoite)), m_restackDepuisLigne0);
}

void BoxPage::MiseEnPageInfos()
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

void BoxPage::CadrerInfos()
{
    Infor[2]->setWidth(Info1->Width() - Infor[2]->Left());
}

void BoxPage::ChargerInfos()
{
    AfficherFicheAlbum(Infor, Pistes, *Info2, CleBoite);
    DessinerTitreTranche(FicheAlbum[champ::Titre]);
    ChargerPhotos();
    AppliquerDispo();
    DVD->update();
}

void BoxPage::ChargerUnePhoto(const QVariant &NumChamp, QWidget *, int, QWidget *)
{
    ImgTemp->setPicture(QImage());
    bool ok = false;
    const int champ = NumChamp.toInt(&ok);
    if (ok && champ >= 0 && champ < kNombreChampsFiche)
        chargerTampon(FicheAlbum[champ]);
    AppliquerDispo();
    // A first photo put on the spine, or taken off it, changes the room the
    // title has there.
    if (ok && champ == champ::Photo1 && !FicheAlbum[champ::Titre].isEmpty())
        DessinerTitreTranche(FicheAlbum[champ::Titre]);
}

int BoxPage::NombrePistes()
{
    return Pistes.DerniereLignePremiereColonne();
}

void BoxPage::Traduction()
{
    Lib[0]->setCaption(Texte(31));
    Lib[1]->setCaption(Texte(30));
    Lib[2]->setCaption(Texte(27));
}

// ------------------------------------------------------------ private steps

void BoxPage::EffacerInfos()
{
    for (SSRibbon *cell : Infor)
        cell->setCaption(QString());
}

void BoxPage::AppliquerCouleurs()
{
    AppliquerFond(DVD, PetitCadre);
}

void BoxPage::EffacerFondBoitier()
{
    DVD->setPicture(QImage());
    for (SSPanel *cadre : PetitCadre)
        cadre->setPicture(QImage());
}

void BoxPage::DessinerTitreTranche(const QString &title)
{
    // The title is drawn in memory: no scratch file is involved.
    Centre->setPicture(QImage());
    picTemp.backColor = DVD->BackColor();
    picTemp.Cls();
    picTemp.texteDessine.clear();
    picTemp.foreColor = LirePoliceStyle(StyleTexte::Titre).color();
    // The letters the print of this box prints, in the spine's font, drawn
    // smaller where the band cannot hold them at its size.
    const TitreTranchePage montre = TitreSurTranchePage(kind(), title);
    picTemp.font = montre.police.font();
    if (picTemp.image.isNull())
        return; // nothing to draw on yet: the spines stay plain
    // Centred across the band at the height the cells are drawn.
    const int h = int(std::lround(picTemp.TextHeight(montre.lettres) * montre.echelleTravers));
    DessinerTexteVertical(picTemp, int(intDiv(picTemp.ScaleWidth() - h, 2)), montre.lettres, montre.police,
                          montre.echelleLong, montre.echelleTravers);
    for (SSPanel *bande : Tranches) {
        bande->setPicture(picTemp.image);
        bande->setBackColor(DVD->BackColor());
    }
}

void RedessinerTitresTranche()
{
    for (int kind : {JaquetteDvd, JaquetteCD, JaquetteSlim})
        if (auto *page = dynamic_cast<BoxPage *>(JacketPage::page(kind)))
            page->DessinerTitreTranche(FicheAlbum[champ::Titre]);
}

// ---------------------------------------------------------- photo loading

void BoxPage::chargerTampon(const QString &path)
{
    // No frame is larger than the jacket panel: photos are read at most at
    // its size in device pixels, through the display cache the box pages
    // share. The buffer still takes the photo's natural size, so every
    // fitting is the one the whole picture would give.
    const qreal ratio = devicePixelRatioF();
    ImgTemp->setBorneAffichage(QSize(qCeil(platform::twips::toPixels(qint64(DVD->Width())) * ratio),
                                     qCeil(platform::twips::toPixels(qint64(DVD->Height())) * ratio)));
    ImgTemp->setPicture(QImage());
    ImgTemp->LoadPicture(path);
}

void BoxPage::chargerEmplacement(int f, ImageControl *X, SSRibbon *F, bool afficher)
{
    const QString path = FicheAlbum[f];
    X->setToolTip(path);
    chargerTampon(path);
    F->setToolTip(path);
    X->setPicture(ImgTemp->Picture());
    if (afficher)
        X->setVisible(true);
    CadrerImageDecalee(*F, *X, *ImgTemp, F->Left(), F->Top());
}

void BoxPage::chargerPhotosTranche()
{
    // A box printed without a spine photo shows none (DessinBoite).
    if (!m_photoSurTranche)
        return;
    for (int i = 0; i < PetitPhoto.size(); ++i) {
        PetitPhoto[i]->setPicture(QImage());
        chargerTampon(FicheAlbum[champ::Photo1]);
        // Fitted into its frame as the print fits it into the picture it
        // puts on the spine, the frame being where and as large as that
        // picture (CadrePhotoTranche).
        const QRectF place = PhotoDansTranche(PetitCadre[i]->Width(), PetitCadre[i]->Height(), ImgTemp->Width(),
                                              ImgTemp->Height());
        PetitPhoto[i]->setVisible(false);
        PetitPhoto[i]->setStretch(true);
        if (!ImgTemp->Picture().isNull() && !place.isEmpty()) {
            PetitPhoto[i]->setPicture(ImgTemp->Picture());
            PetitPhoto[i]->setBounds(place.x(), place.y(), place.width(), place.height());
            PetitPhoto[i]->setVisible(true);
        }
        // A frame without a photo leaves the title's end and its "…" in
        // sight; one with a photo covers its part of the band as the printed
        // picture does, beside the title (TitreSurTranchePage).
        PetitCadre[i]->setTransparent(PetitPhoto[i]->Picture().isNull());
    }
}

void BoxPage::ChargerPhotos()
{
    chargerEmplacement(9, Photo1D[0], CadrePhoto1D[0], true);
    chargerPhotosTranche();
    chargerEmplacement(10, ImgT1[0], Img1[0], false);
    chargerEmplacement(11, ImgT1[1], Img1[1], false);
    chargerEmplacement(12, ImgT2[0], Img2[0], false);
    chargerEmplacement(15, ImgT2[1], Img2[1], false);
    chargerEmplacement(16, Photo1D[1], CadrePhoto1D[1], true);
    chargerEmplacement(17, Photo1D[2], CadrePhoto1D[2], true);
    chargerEmplacement(18, Photo1D[3], CadrePhoto1D[3], true);
}

// ---------------------------------------------------------- layout

void BoxPage::placerPhoto(SSRibbon *frame, ImageControl *image, const QString &path)
{
    chargerTampon(path);
    CadrerImageDecalee(*frame, *image, *ImgTemp, frame->Left(), frame->Top());
}

void BoxPage::etirerPhoto(SSRibbon *frame, ImageControl *image, const QString &path)
{
    chargerTampon(path);
    image->setStretch(true);
    image->setPicture(ImgTemp->Picture());
    image->setBounds(frame->Left(), frame->Top(), frame->Width(), frame->Height());
    image->raise();
    image->setVisible(true);
}

void BoxPage::AppliquerDispo()
{
    GeometrieBoite boite;
    boite.largeur = twipsDe(DVD->Width());
    boite.hauteur = twipsDe(DVD->Height());
    boite.centreGauche = twipsDe(Centre->Left());
    boite.centreLargeur = twipsDe(Centre->Width());
    boite.bordLargeur = twipsDe(largeurBordGauche());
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

    const OptionsDispo dispo = LireDispo(CleBoite);
    const ResultatDispo r = CalculerDispo(boite, dispo, avant, reglesDispoBoite(kind()));

    // Apply the result: blocks, then frames with their images, then photos.
    const EtatDispo &e = r.etat;
    Centre->setVisible(e.centreVisible);
    if (Etirer)
        Etirer->setVisible(r.pleinePhoto);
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
    // The whole-jacket photo is stretched only on a page that offers "Etiré".
    const bool etiree = r.pleinePhoto && Etirer && LireEtirer(CleBoite);
    for (const PhotoAPlacer &p : r.photos) {
        switch (p.groupe) {
        case PhotoAPlacer::Img1: placerPhoto(Img1[p.index], ImgT1[p.index], ImgT1[p.index]->toolTip()); break;
        case PhotoAPlacer::Img2: placerPhoto(Img2[p.index], ImgT2[p.index], ImgT2[p.index]->toolTip()); break;
        case PhotoAPlacer::Front:
            if (etiree && p.index == 0)
                etirerPhoto(CadrePhoto1D[0], Photo1D[0], CadrePhoto1D[0]->toolTip());
            else
                placerPhoto(CadrePhoto1D[p.index], Photo1D[p.index], CadrePhoto1D[p.index]->toolTip());
            break;
        }
    }
    if (r.rechargerTranche)
        chargerPhotosTranche();
    if (r.largeurColonne)
        Pistes.largeurColonne(*r.largeurColonne);
}

// ---------------------------------------------------------- click handlers

void BoxPage::onCellClick(SSRibbon *cell)
{
    if (cell->Value() && JacketPage::albumDialog())
        JacketPage::albumDialog()();
    cell->setValue(false);
}

void BoxPage::onPhotoFrameClick(int array, int index)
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
    PhotosVues();
}

void BoxPage::onEtirerClick()
{
    platform::SaveSetting(QStringLiteral("Etiquette") + CleBoite, QStringLiteral("Etirer"),
                          Etirer->Value() ? QStringLiteral("-1") : QStringLiteral("0"));
    AppliquerDispo();
}
