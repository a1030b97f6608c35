#pragma once
// The box layout of a jacket page as a pure function: from the box geometry,
// the layout options ("Dispo" + box name) and the frames as they stand, every
// block's and photo frame's rectangle and visibility, the photos to place and
// the width of the track columns. The three box pages only apply the result,
// each with its own design numbers and rules (model/DessinBoite.h); printing
// takes from it, with the same designs, the height of the track block its
// track lists stack in (HauteurBlocPistes).
//
// All values are twips in the coordinates of the jacket panel (the page's
// `DVD`). A frame and the image over it are shown and hidden together; a
// photo placed in a frame is fitted into it (CadrerImageDecalee) after the
// layout, in the order of `photos`.
//
// Branches that do not touch a block leave it as it stood: the result starts
// from `avant`, so "Options3" outside 0..3 keeps the front frames as they are.

#include "model/LayoutSettings.h"
#include "platform/Twips.h"

#include <array>
#include <optional>
#include <vector>

using platform::Twips;
using platform::TwipsRect;

// The fixed geometry of the box as the page has it now.
struct GeometrieBoite {
    Twips largeur = 0;        // DVD.Width
    Twips hauteur = 0;        // DVD.Height
    Twips centreGauche = 0;   // Centre.Left: the back card's right edge
    Twips centreLargeur = 0;  // Centre.Width: the spine band
    Twips bordLargeur = 0;    // BordGauche.Width: the back card's left edge
    TwipsRect info1;          // the album information block
};

// The design numbers of a page's layout (those of the CD jewel box by
// default); the DVD and slim pages pass their own.
struct ReglesDispo {
    Twips hauteurPhotosInfos = 2055; // frames in place of the information block
    Twips marge = 100;               // the margin around blocks and front photos
    Twips margePleine = 50;          // inset of the whole-jacket photo
    Twips ecartPhotosPistes = 40;    // frames in place of the track list: width = back card − this
    Twips remontePhotoPistes = 50;   // one frame in place of the track list starts this far up
    Twips hautPistesSeules = 120;    // the track list alone: its top
    Twips margeLargeurPistes = 200;  // the track block is this much narrower than the back card
    // Two photos in place of the information block: each is
    // (block width - block left) \ 2 wide, or with this set (the DVD box)
    // (block width \ 2) - block left.
    bool photosInfosMoitieDuBloc = false;
    // Photos in place of the track list: as wide as the back card less
    // ecartPhotosPistes, keeping their left; with photosPistesLargeurDuBloc
    // (the DVD box) as wide as the track block as it stands less its left,
    // given to both frames before the number of photos is read; with
    // photosPistesGaucheDuBloc (the slim box) at the track block's left,
    // keeping their width.
    bool photosPistesLargeurDuBloc = false;
    bool photosPistesGaucheDuBloc = false;
    // Two photos in place of the track list: the gap between them.
    Twips ecartDeuxPhotosPistes = 100;
    // Outside the whole-picture layout the spine photo is reloaded from
    // record field 9 after the front: on the boxes whose print carries it
    // (DVD, slim), so that it follows a first photo chosen on the page.
    bool rechargerTranche = false;
};

struct CadreDispo {
    TwipsRect rect;
    bool visible = false;
    constexpr bool operator==(const CadreDispo &) const = default;
};

// The frames and blocks the layout sets.
struct EtatDispo {
    bool centreVisible = true;
    bool info1Visible = true;
    CadreDispo info2;                  // the track block
    std::array<CadreDispo, 2> img1{};  // photos in place of the information block
    std::array<CadreDispo, 2> img2{};  // photos in place of the track list
    std::array<CadreDispo, 4> front{}; // CadrePhoto1D: the front photos
    bool operator==(const EtatDispo &) const = default;
};

// A frame whose photo is placed.
struct PhotoAPlacer {
    enum Groupe { Img1, Img2, Front } groupe;
    int index;
    bool operator==(const PhotoAPlacer &) const = default;
};

struct ResultatDispo {
    EtatDispo etat;
    std::vector<PhotoAPlacer> photos;
    // One photo over the whole jacket ("Infos 2" = -1).
    bool pleinePhoto = false;
    // The spine photo is to be reloaded (ReglesDispo::rechargerTranche).
    bool rechargerTranche = false;
    // The width each track row takes (number, title, duration and gaps):
    // nothing when the column value is outside 0..3 (the title cells keep
    // their widths).
    std::optional<Twips> largeurColonne;
};

// The rules of the DVD box: the track list's frames as wide as the block,
// two first-part photos sharing half the block, the spine photo reloaded.
ReglesDispo reglesDispoDvd();
// The rules of the slim box: two first-part photos sharing half the block,
// the track list's frames at the block's left keeping their width, one of
// them 120 twips up, two of them without a gap, the spine photo reloaded.
ReglesDispo reglesDispoSlim();

ResultatDispo CalculerDispo(const GeometrieBoite &boite, const OptionsDispo &dispo, const EtatDispo &avant,
                            const ReglesDispo &regles = {});

