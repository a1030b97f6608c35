#pragma once
// What the box editor pages (CD jewel box, DVD box, slim box) have in common:
// the jacket panel `DVD` with its spine bands and spine photos, the album
// information block, the track rows, the photo frames of the back and the
// front, the loading buffer ImgTemp and, where a page has it, the stretch
// check box "Etiré". Each page's design geometry and the rules of its layout
// are its box kind's (model/DessinBoite.h); this class builds the controls
// and runs every step that reads alike on the three pages:
//
//  - the background (colour, texture, spine-photo frames in the box colour);
//  - the texts: information values, track rows (stacked as printing stacks
//    them, model/EmpilementPistes.h), text styles, interface texts;
//  - the spine title, drawn in memory and given to every spine band: every
//    letter its print prints (TitreSurTranchePage), in the spine's font,
//    drawn just small enough to fill the page's band where the band cannot
//    hold them at the spine's size;
//  - the photo slots: record field -> frame -> image, paths kept in both
//    tooltips, the spine photo from field 9 on the boxes whose print carries
//    one, where and as large as the print puts it (none on the CD inlay,
//    whose spine-photo frames stay empty);
//  - the layout pass: the pure layout of model/BoxLayout.h applied to the
//    controls, each shown photo reloaded from its frame's path and fitted;
//  - the clicks: photo frames open the photo chooser, the spine band and the
//    text cells the album data dialog, "Etiré" writes the stretch option;
//  - the show step (texture, styles of every page, spine title, spine-photo
//    frames, photos reloaded and laid out when the page's photos-changed
//    flag is set).
//
// All positions and sizes are twips in the coordinates of the control's
// container.

#include "JacketPage.h"
#include "LignesPistes.h"
#include "core/RotatedText.h"
#include "model/BoxLayout.h"
#include "model/DessinBoite.h"

#include <QVector>

#include <array>

class SSCheck;

class BoxPage : public JacketPage {
    Q_OBJECT
public:
    ~BoxPage() override;

    // The page's box name: the word after "Dispo" and "Etiquette" in its
    // settings sections ("Boitier CD", "Boitier Dvd", "Boitier CD Slim").
    // Set from the jacket kind when the page is made.
    const QString CleBoite;

    // ---- Public operations shared by the box pages.
    // Restacks the track rows 0..n into the columns the layout allows.
    void ReafficherPistes(int n) override;
    // Fonts and pointers of the text cells, width of the genre cell,
    // background.
    void MiseEnPageInfos() override;
    // Widens the genre cell to the information block's right edge.
    void CadrerInfos() override;
    // Reloads the page from FicheAlbum: texts and rows, spine title, photos,
    // layout.
    void ChargerInfos() override;
    // Takes over the photo of record field NumChamp and lays the page out.
    void ChargerUnePhoto(const QVariant &NumChamp, QWidget *Bouton = nullptr, int IndexBouton = 0,
                         QWidget *ImagePhoto = nullptr) override;
    // Index of the last track row of the first column.
    int NombrePistes();
    // The information headings (a page adds its title band caption).
    void Traduction() override;

    bool aMiseEnPageInfos() const override { return true; }

    // The number of track rows (members of NumPiste).
    int nombreLignes() const { return Pistes.nombreLignes(); }

    // ---- Controls.
    PictureBox *ImgTemp = nullptr;  // loading buffer of the photo files
    SurfaceTexte picTemp;           // scratch surface of the spine title (pixels)
    SSPanel *DVD = nullptr;         // the jacket panel
    SSPanel *Centre = nullptr;      // the spine band next to the front (clickable)
    // Every spine band: Centre first, then any other band the page has. Each
    // carries the spine title and one spine-photo frame.
    QVector<SSPanel *> Tranches;
    QVector<SSPanel *> PetitCadre;   // spine-photo frames, one per band
    QVector<ImageControl *> PetitPhoto;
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
    // "Etiré": stretch the whole-jacket photo. Only on pages whose design has
    // it (nullptr otherwise); shown only in the whole-picture layout.
    SSCheck *Etirer = nullptr;

protected:

    BoxPage(int kind, const QString &caption, QWidget *parent);
    // Builds the box controls from the design of the page's box kind, in
    // containment order.
    void ConstruireBoite();

    // The width of the band left of the back card (the CD's left spine).
    virtual double largeurBordGauche() const { return 0; }

    // The page's start-up: the blocks' first places, the jacket's picture
    // and the information values emptied.
    void initialiserBoite();
    // Centres the jacket panel across the page.
    void centrerBoite();
    // Puts the spine-photo frames where the print puts the spine photo, on
    // the boxes whose print carries one.
    void placerCadresPhotoTranche();
    // Gives the spine title surface the size of the spine band.
    void preparerSurfaceTitre();
    // The title band caption: interface text `texte` and a run of blanks
    // (ten unless said), in the regular weight.
    void afficherLegende(int texte, int blancs = 10);

    void UserControl_Show() override;

    // The private steps the pages share.
    void EffacerInfos();
    void AppliquerCouleurs();
    void EffacerFondBoitier();
    void DessinerTitreTranche(const QString &title);
    void ChargerPhotos();
    void AppliquerDispo();

    // Rows 0..n restack from row 0: n < 0 hides every row, n = 0 shows row 0.
    // Otherwise row 0 is left alone for n of 0 or less.
    bool m_restackDepuisLigne0 = false;

private:
    friend void RedessinerTitresTranche();
    // The box's design puts the first photo in the spine-photo frames.
    bool m_photoSurTranche = true;

    // Loads one photo slot: record field f, image X over frame F.
    void chargerEmplacement(int f, ImageControl *X, SSRibbon *F, bool afficher);
    // The spine photos from record field 9, at the top of their frames;
    // nothing on a box whose print carries no spine photo.
    void chargerPhotosTranche();
    // Empties ImgTemp and loads path into it.
    void chargerTampon(const QString &path);
    // Loads path and fits it into frame/image.
    void placerPhoto(SSRibbon *frame, ImageControl *image, const QString &path);
    // Loads path and stretches it over the frame's exact rectangle.
    void etirerPhoto(SSRibbon *frame, ImageControl *image, const QString &path);

    void onCellClick(SSRibbon *cell);
    void onPhotoFrameClick(int array, int index);
    void onEtirerClick();
};

// The box pages made draw their spine title again: the letters printed follow
// the paper model, which the paper-model dialog may just have changed.
void RedessinerTitresTranche();
