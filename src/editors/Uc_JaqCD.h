#pragma once
// The CD jewel-box editor page: the inlay card at screen scale, a back card
// between two spine bands and the front to the right of the right-hand spine,
// filled from FicheAlbum, the layout settings of "DispoBoitier CD", the font
// sets and the background settings. All positions and sizes are twips.

#include "JacketPage.h"
#include "LignesPistes.h"
#include "core/RotatedText.h"

#include <QImage>
#include <QVector>

#include <array>

class Uc_JaqCD : public JacketPage {
    Q_OBJECT
public:
    explicit Uc_JaqCD(QWidget *parent = nullptr);
    ~Uc_JaqCD() override;

    // Box name of the page, the word after "Dispo" in its layout section.
    static QString boxName();

    // ---- Public operations, in the order of the editor design.
    // 0: spine bands, then the whole layout.
    void AfficherFormatCd();
    // 1: restacks the track rows 0..n into columns.
    void ReafficherPistes(int n) override;
    // 2: fonts and pointers of the text cells, width of the genre cell,
    // background.
    void MiseEnPageInfos() override;
    // 3: widens the genre cell to the information block's right edge.
    void CadrerInfos() override;
    // 4: reloads the page from FicheAlbum.
    void ChargerInfos() override;
    // 5: takes over the photo of record field NumChamp and lays the page out.
    void ChargerUnePhoto(const QVariant &NumChamp, QWidget *Bouton = nullptr, int IndexBouton = 0,
                         QWidget *ImagePhoto = nullptr) override;
    // 6: index of the last track row of the first column.
    int NombrePistes() override;
    // 7: title band caption and information headings.
    void Traduction() override;

    void AfficherFormat() override { AfficherFormatCd(); }
    bool aMiseEnPageInfos() const override { return true; }

    // The number of track rows (members of NumPiste).
    int nombreLignes() const { return Pistes.nombreLignes(); }

    // ---- Controls, in containment order (FondCentre, Titre and Image1 are
    // the page frame's).
    PictureBox *ImgTemp = nullptr;       // scratch picture the photo files load into
    SurfaceTexte picTemp;                // scratch surface of the spine title (pixels)
    SSPanel *DVD = nullptr;              // the jacket drawing area, 11385 x 5535
    SSPanel *Centre = nullptr;           // right-hand spine band
    SSPanel *BordGauche = nullptr;       // left-hand spine band
    std::array<SSPanel *, 2> PetitCadre{};
    std::array<ImageControl *, 2> PetitPhoto{};
    std::array<SSRibbon *, 4> CadrePhoto1D{};
    std::array<SSRibbon *, 2> Img2{};
    std::array<SSRibbon *, 2> Img1{};
    SSPanel *Info1 = nullptr;
    std::array<SSRibbon *, 3> Infor{};
    std::array<LabelControl *, 3> Lib{};
    SSPanel *Info2 = nullptr;
    LignesPistes Pistes;
    QVector<SSRibbon *> &NumPiste = Pistes.NumPiste;
    QVector<SSRibbon *> &Piste = Pistes.Piste;
    QVector<SSRibbon *> &DureePiste = Pistes.DureePiste;
    std::array<ImageControl *, 2> ImgT1{};
    std::array<ImageControl *, 2> ImgT2{};
    std::array<ImageControl *, 4> Photo1D{};

protected:
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    void UserControl_Initialize();

    void EffacerInfos();
    void PlacerTranche();
    void AppliquerCouleurs();
    void EffacerFondBoitier();
    void DessinerTitreTranche(const QString &title);
    void ChargerPhotos();
    void AppliquerDispo();

    // Loads one photo slot: record field f, image X over frame F.
    void chargerEmplacement(int f, ImageControl *X, SSRibbon *F, bool afficher);
    // Empties ImgTemp, loads path into it and fits it into frame/image.
    void placerPhoto(SSRibbon *frame, ImageControl *image, const QString &path);
    // Shows or hides a photo frame and its image.
    void montrerCadre(SSRibbon *frame, ImageControl *image, bool visible);

    void onCellClick(SSRibbon *cell);
    void onPhotoFrameClick(int array, int index);
};
