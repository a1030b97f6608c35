/*
 * Builds, for each box kind, the fixed twip rectangles of a box editor page and derives from them
 * what printing needs. dessinBoite picks one of three builders by kind and gives nothing for any
 * other kind. CadrePhotoTranche and HauteurBlocPistes both start from that design. The first hands
 * the panel and spine sizes to the cover geometry. The second replays the page layout
 * (CalculerDispo) on a state built from the design's rectangles, using the kind's rules from
 * reglesDispoBoite. Every double reaches the layout rounded to a whole twip.
 */
#include "model/DessinBoite.h"

#include "model/Declarations.h"
#include "model/EmpilementPistes.h"
#include "model/PrintLayout.h"

#include <cmath>

namespace {
// The CD design has two spine bands, the first at left 5760 and the second at 0. photoSurTranche
// is false, so CadrePhotoTranche gives nothing for a CD. etirer is left as the default empty
// rectangle, so this page has no stretch box.
DessinBoite dessinBoiteCd()
{
    DessinBoite d;
    d.imgTemp = {240, 6720, 495, 495};
    d.boite = {600, 1200, 11385, 5535};
    d.tranches = {{5760, 0, 330, 4815}, {0, 0, 330, 4815}};
    d.petitCadre = {30, 30, 280, 400};
    d.petitPhoto = {0, 120, 255, 375};
    d.photoSurTranche = false;
    const double lefts[4] = {6120, 7200, 8520, 9840};
    const double photo[4][2] = {{6240, 1440}, {7560, 1320}, {9000, 1320}, {10440, 1320}};
    // All four front frames are 1335 by 1695 and all four photos are 615 by 495; only their
    // positions differ between kinds (frame tops are 0 here, 240 on the DVD, 480 on the slim box).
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

// The DVD has one 500-wide spine band, as high as its 7335 panel. It keeps photoSurTranche at
// true, so its spine frames show a photo.
DessinBoite dessinBoiteDvd()
{
    DessinBoite d;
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

// The slim box has one 330-wide band and keeps photoSurTranche true; its stretch box sits at the
// panel's far left (0, 6500).
DessinBoite dessinBoiteSlim()
{
    DessinBoite d;
    d.imgTemp = {4800, 8040, 495, 495};
    d.boite = {240, 1200, 11385, 5535};
    d.tranches = {{5400, 0, 330, 4815}};
    d.petitCadre = {30, 30, 280, 400};
    d.petitPhoto = {0, 120, 255, 375};
    const double lefts[4] = {5760, 7200, 8640, 10080};
    const double photo[4][2] = {{5880, 240}, {7200, 120}, {8640, 120}, {10080, 120}};
    for (int i = 0; i < 4; ++i) {
        d.cadres[i] = {lefts[i], 480, 1335, 1695};
        d.photos[i] = {photo[i][0], photo[i][1], 615, 495};
    }
    d.img1 = {QRectF(120, 120, 1935, 2055), QRectF(2280, 120, 1935, 2055)};
    d.imgT1 = {QRectF(240, 120, 495, 615), QRectF(2280, 120, 495, 615)};
    d.img2 = {QRectF(360, 2280, 4095, 1335), QRectF(360, 3720, 4095, 1695)};
    d.imgT2 = {QRectF(120, 2280, 495, 615), QRectF(120, 4560, 495, 615)};
    d.info1 = {6120, 3960, 4575, 700};
    d.info2 = {5880, 2520, 5655, 1455};
    d.etirer = {0, 6500, 1575, 255};
    return d;
}

// std::lround rounds halves away from zero (1335.5 gives 1336); every value set above is already
// whole, so these conversions are exact.
Twips twipsDessin(double v) { return Twips(std::lround(v)); }
TwipsRect rectDessin(const QRectF &r)
{
    return {twipsDessin(r.left()), twipsDessin(r.top()), twipsDessin(r.width()), twipsDessin(r.height())};
}
} // namespace

std::optional<DessinBoite> dessinBoite(int kind)
{
    switch (kind) {
    case JaquetteCD: return dessinBoiteCd();
    case JaquetteDvd: return dessinBoiteDvd();
    case JaquetteSlim: return dessinBoiteSlim();
    default: return std::nullopt;
    }
}

// Gives nothing for an unknown kind, for the CD (photoSurTranche false) or for a design without
// bands. Otherwise the cover geometry is computed at origin 0, 0 from the panel's height and width
// and the first band's width (DVD: 7335, 11385, 500).
std::optional<QRectF> CadrePhotoTranche(int kind)
{
    const std::optional<DessinBoite> d = dessinBoite(kind);
    if (!d || !d->photoSurTranche || d->tranches.empty())
        return std::nullopt;
    const GeometrieCouverture g =
        CalculerGeometrieCouverture(0, 0, d->boite.height(), d->boite.width(), d->tranches.front().width());
    return PhotoTrancheTenue(g);
}

// The CD and every unknown kind get default-constructed rules.
ReglesDispo reglesDispoBoite(int kind)
{
    switch (kind) {
    case JaquetteDvd: return reglesDispoDvd();
    case JaquetteSlim: return reglesDispoSlim();
    default: return {};
    }
}

std::optional<Twips> HauteurBlocPistes(int kind, const OptionsDispo &dispo)
{
    const std::optional<DessinBoite> d = dessinBoite(kind);
    if (!d)
        return std::nullopt;
    // The block's top and height follow from the panel's height, the
    // information block's top and height and the first-part photos' top;
    // the widths and lefts play no part in them.
    GeometrieBoite boite;
    boite.largeur = twipsDessin(d->boite.width());
    boite.hauteur = twipsDessin(d->boite.height());
    // Only the width and height come from the design; the block is placed at left 0 and top
    // kMargeInfos, where a placed page puts it.
    boite.info1 = {0, kMargeInfos, twipsDessin(d->info1.width()), twipsDessin(d->info1.height())};
    EtatDispo avant;
    // The flag is true only for the track block and, below, the first front frame; both image
    // blocks start with it false.
    avant.info2 = {rectDessin(d->info2), true};
    for (size_t i = 0; i < 2; ++i) {
        avant.img1[i] = {rectDessin(d->img1[i]), false};
        avant.img2[i] = {rectDessin(d->img2[i]), false};
    }
    for (size_t i = 0; i < 4; ++i)
        avant.front[i] = {rectDessin(d->cadres[i]), i == 0};
    // The caller's options are copied, so the replacement below never reaches them.
    OptionsDispo options = dispo;
    // An infos2 value of -1 is laid out as 0.0.
    if (options.infos2.est(-1))
        options.infos2.valeur = 0.0;
    // Of the whole layout result, only the track block's height is kept.
    return CalculerDispo(boite, options, avant, reglesDispoBoite(kind)).etat.info2.rect.height;
}

// With 255-twip rows, a 20-twip gap and the 6135 block: (6135 − 255) / 275 = 21.38, ceiled to 22
// rows per page.
int LignesParPageLivret() { return LignesParColonne(kHauteurLignePiste, kHauteurBlocLivret); }
