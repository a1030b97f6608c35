#pragma once
// The designs of the box editor pages (DVD box, CD jewel box, slim box):
// where each page builds its controls, and the layout rules it lays them out
// by. The pages build themselves from these numbers, and printing takes from
// them what it prints as the pages show it: the height of the track block
// the tracks stack in. The spine title's letters are chosen on paper
// (printing/LettresTrancheImprimees.h); the page's spine band only decides
// the size the page shows them in.
//
// All values are twips, each rectangle in the coordinates of its container.
// Once a page is placed its spine bands are as high as the box panel, the
// information block starts kMargeInfos from the panel's top, and the layout
// of model/BoxLayout.h sets the blocks and photo frames from there.

#include "model/BoxLayout.h"

#include <QRectF>

#include <array>
#include <optional>
#include <vector>

struct DessinBoite {
    QRectF imgTemp;                 // the loading buffer of the photo files
    QRectF boite;                   // the box panel (its left is set by each resize)
    std::vector<QRectF> tranches;   // the spine bands, the one next to the front first
    // The spine-photo frame and photo, the same in every band; on a box whose
    // print carries a spine photo the frame lies where CadrePhotoTranche says.
    QRectF petitCadre, petitPhoto;
    // Whether the spine-photo frames show the album's first photo. Only where
    // the print puts it on the spine (the DVD and slim covers): the CD inlay
    // prints its spines with the title alone, so its page leaves the frames
    // empty, whether the record was loaded whole or its photo chosen on the
    // page, and a jacket reopened shows the spines it was saved with.
    bool photoSurTranche = true;
    std::array<QRectF, 4> cadres;   // the front photo frames
    std::array<QRectF, 4> photos;   // the front photos
    std::array<QRectF, 2> img1, imgT1, img2, imgT2;
    QRectF info1, info2;            // the information block, the track block
    // The stretch check box "Etiré" (in the page's background), or an empty
    // rectangle when the page has none.
    QRectF etirer;
};

// The design of a box kind (JaquetteDvd, JaquetteCD, JaquetteSlim); nothing
// for any other kind.
std::optional<DessinBoite> dessinBoite(int kind);

// The spine-photo frame of a box kind's page, in its spine band's coordinates:
// where and as large as the print puts the spine photo (model/PrintLayout.h)
// on a cover of the page's size (the box panel's height and width, the spine
// band's width). Nothing for a box whose print carries no spine photo.
std::optional<QRectF> CadrePhotoTranche(int kind);

// The layout rules of a box kind: the DVD's and the slim box's own, the CD's
// (the defaults) for any other.
ReglesDispo reglesDispoBoite(int kind);

// How far the information block lies from the box panel's top, and from the
// back card's left edge, once the page starts.
constexpr Twips kMargeInfos = 120;

// The height of a box page's track block as the layout makes it for these
// options, from the page's design; nothing for a kind without a box page.
// The whole-jacket photo hides the block: the tracks are then those of the
// block the other options give.
std::optional<Twips> HauteurBlocPistes(int kind, const OptionsDispo &dispo);

// The booklet page: its spread panel, whose height is that of the track block
// each of its two pages stacks its tracks in (kHauteurLignePiste rows).
constexpr double kGaucheLivret = 480, kHautLivret = 1500, kLargeurLivret = 11625, kHauteurBlocLivret = 6135;

// The track rows one booklet page holds, on screen and on paper: as many as
// the spread's block holds.
int LignesParPageLivret();
