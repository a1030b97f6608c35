#pragma once
// The common face of every jacket page (DVD box, CD jewel box, slim box, disc
// label, booklet). The main window, the navigation, the layout dialog, the
// record loader and the photo chooser reach the pages only through these
// operations, by name, so every page plugs in the same way. Printing never
// reaches a page: it prints from the album record, the settings and the pure
// layouts of src/model the pages are laid out by (the box designs, the
// booklet's design, the track stacking), and from the booklet's spread the
// booklet page keeps in model/Declarations.h.
//
// A page registers itself under its jacket kind (TypeJaquette: 1 DVD, 2 CD,
// 3 slim, 4 label, 5 booklet) when it is created and leaves the registry when
// it is destroyed; JacketPage::page(kind) finds it.
//
// It is also the frame every jacket page is built in: the background panel
// FondCentre that follows the page's size, the title band Titre with the
// page's caption and the logo Image1(0); the resize and show steps (each page
// adds its own through UserControl_Resize and UserControl_Show); and the one
// background rule of the jackets (AppliquerFond). A page lays out at the size
// the main window gives it from the moment it is placed, shown or not.

#include "core/CadrePage.h"
#include "widgets/Polices.h"
#include "widgets/TwipsControls.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>

class JacketPage : public QWidget {
    Q_OBJECT
public:
    explicit JacketPage(int kind, QWidget *parent = nullptr);
    ~JacketPage() override;

    // The jacket kind of the page (1 to 5, see TypeJaquette).
    int kind() const { return m_kind; }

    // Places the page (pixels, in its parent) and lays it out at that size at
    // once, even while it is hidden (Qt would otherwise wait for the first show).
    void placerEnPixels(const QRect &geometry);

    // ---- The frame.
    SSPanel *FondCentre = nullptr;
    SSPanel *Titre = nullptr;
    std::array<ImageControl *, 1> Image1{};

    // The page registered for a jacket kind, or nullptr.
    static JacketPage *page(int kind);

    // Box geometry and the whole layout (the CD page's AfficherFormatCd, the
    // DVD page's AfficherFormatDvd). Called by the navigation when the page's
    // entry is chosen and by the layout dialog when it closes.
    virtual void AfficherFormat() {}

    // Restacks the track rows 0..n into columns (n: index of the last row,
    // the caller passes NbPistes). Called by the layout dialog after
    // AfficherFormat.
    virtual void ReafficherPistes(int n) { Q_UNUSED(n); }

    // Re-applies the text styles and the background (MiseEnPageToutesInfos).
    virtual void MiseEnPageInfos() {}
    // Whether the page has MiseEnPageInfos at all (the disc label page has not).
    virtual bool aMiseEnPageInfos() const { return false; }

    // Widens the last information cell to the information block's right edge.
    virtual void CadrerInfos() {}

    // Reloads the page from FicheAlbum (after a jacket file or an album
    // record has been opened).
    virtual void ChargerInfos() {}

    // Takes over the photo just chosen for record field NumChamp (9 to 12 or
    // 15 to 18) and lays the page out again. The other three arguments are
    // the chooser's slot (frame, its index, its image); the box pages ignore
    // them.
    virtual void ChargerUnePhoto(const QVariant &NumChamp, QWidget *Bouton = nullptr,
                                 int IndexBouton = 0, QWidget *ImagePhoto = nullptr)
    {
        Q_UNUSED(NumChamp);
        Q_UNUSED(Bouton);
        Q_UNUSED(IndexBouton);
        Q_UNUSED(ImagePhoto);
    }

    // ---- What a page made or shown later catches up on.
    // The record opener (RechargerPages) and the photo chooser each raise a
    // generation; every page keeps the generations it took in. A page made
    // after a record was opened loads it at its creation (or, made outside
    // the main window, at its first show): PrendreFicheOuverte, which does
    // nothing when the page holds the record opened last, or none was. A box
    // page reloads its photos at its show when photos were chosen on another
    // page since it last loaded them (PhotosEnRetard). Pages made later need
    // nothing else: the layout and the styles are read from the settings
    // when a page is made and at every show.
    void PrendreFicheOuverte();
    // The photo chooser: a photo was chosen (or the choice cancelled) on one
    // page; every page's photos are stale until it reloads them.
    static void PhotosChoisies();
    // A record or jacket file opened: every page, made or not, holds the
    // record's own photos.
    static void PhotosAJourPartout();
    // Whether photos were chosen since this page last loaded its own.
    bool PhotosEnRetard() const;
    // This page holds the photos chosen last.
    void PhotosVues();

    // Applies the interface texts of TabTraduction to the page.
    virtual void Traduction() {}

    // What a click on a photo frame of a box page opens: the photo chooser,
    // given the frame, the photo image over it, the two record fields of the
    // slot pair and the frame's index. Installed by the photo chooser; until
    // then a frame click opens nothing.
    using PhotoChooser =
        std::function<void(QWidget *frame, QWidget *image, int champ1, int champ2, int index)>;
    static void setPhotoChooser(PhotoChooser chooser);
    static const PhotoChooser &photoChooser();

    // What a click on a text cell or a spine band opens: the album data
    // dialog, shown modally. Installed by the dialog; until then nothing opens.
    using AlbumDialog = std::function<void()>;
    static void setAlbumDialog(AlbumDialog dialog);
    static const AlbumDialog &albumDialog();

protected:
    // Builds the frame: FondCentre (13155 x 9645 twips, its picture stretched),
    // the title band Titre (12100 x 600) carrying caption at its right, the
    // logo at its right end; the page starts 100 twips square until placed.
    void ConstruireCadre(const QString &caption);
    // The page's own steps after FondCentre has followed a new size, and at
    // each show by the program.
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}

    // The jacket background in the box pages' rule: the colour "FColor" on
    // the jacket panel and on the panels that share its colour, the texture
    // over it when it is chosen (LireFond's rules for odd values).
    static void AppliquerFond(SSPanel *jaquette, const QVector<SSPanel *> &memeCouleur = {});
    // On show: the texture chosen last, whatever the texture option (the
    // text styles' pass that follows applies the option).
    static void AfficherTexture(SSPanel *jaquette);
    // The texture file on the jacket, when it can be read.
    static void poserTexture(SSPanel *jaquette, const QString &texture);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend void RechargerPages();
    int m_kind;
    // The record and photo generations this page took in (0: none yet).
    quint64 m_fiche = 0;
    quint64 m_photos = 0;
};

// Makes the DVD, CD, slim and booklet pages re-apply their text styles
// (their MiseEnPageInfos), in that order. Every jacket page runs it when it
// is shown.
void MiseEnPageToutesInfos();

// Makes the DVD, slim, CD and disc label pages reload from FicheAlbum
// (ChargerInfos, in that order), then shows the booklet's first spread
// (DebutLivret and DebutLivretAffiche set to 0, then its ChargerInfos). A
// page not made yet loads the record when it is made (PrendreFicheOuverte).
// Called by whatever opens a record or a jacket file.
void RechargerPages();
