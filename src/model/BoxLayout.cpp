/*
 * Computes a jacket page's layout from the box geometry and the layout options. It starts from the
 * frames as they stand and rewrites only those the chosen branch reaches. infos2 = -1 gives one
 * photo over the whole jacket. Otherwise photoG, infos0, options1, infos1 and options2 set the
 * back card, and options3 sets the front. In every case the common tail sets the track block's
 * width and the column width from options4. The rules objects only change design numbers and which
 * width or left the track-list photo frames take.
 */
#include "model/BoxLayout.h"

#include "platform/ValueRules.h"

namespace {
Twips quotient(Twips a, int b) { return Twips(platform::vb::intDiv(a, b)); }
} // namespace

// A single track-list photo starts at the block's own top, because remontePhotoPistes is 0.
ReglesDispo reglesDispoDvd()
{
    ReglesDispo r;
    r.remontePhotoPistes = 0;
    r.photosInfosMoitieDuBloc = true;
    r.photosPistesLargeurDuBloc = true;
    r.rechargerTranche = true;
    return r;
}

ReglesDispo reglesDispoSlim()
{
    ReglesDispo r;
    r.photosInfosMoitieDuBloc = true;
    r.photosPistesGaucheDuBloc = true;
    r.remontePhotoPistes = 120;
    // Two track-list photos are stacked with no gap.
    r.ecartDeuxPhotosPistes = 0;
    // The slim print puts the first photo on its spine: a photo chosen on
    // the page shows there at once, as it would after a whole reload.
    r.rechargerTranche = true;
    return r;
}

ResultatDispo CalculerDispo(const GeometrieBoite &boite, const OptionsDispo &dispo, const EtatDispo &avant,
                            const ReglesDispo &r)
{
    ResultatDispo res;
    res.etat = avant;
    EtatDispo &e = res.etat;
    const Twips W0 = boite.largeur, H0 = boite.hauteur;
    const TwipsRect &info1 = boite.info1;
    // Photos are recorded in the order the branches show their frames, and that order is the order
    // they are later fitted in.
    const auto ajouterPhoto = [&res](PhotoAPlacer::Groupe g, int i) { res.photos.push_back({g, i}); };

    if (dispo.infos2.est(-1)) {
        // Whole-picture mode: photo 1 fills the jacket.
        res.pleinePhoto = true;
        e.centreVisible = false;
        e.info1Visible = false;
        e.info2.visible = false;
        for (auto &f : e.img1)
            f.visible = false;
        for (auto &f : e.img2)
            f.visible = false;
        for (auto &f : e.front)
            f.visible = false;
        // With margePleine 50 on a 10000 x 6000 jacket, the frame is 50, 50, 9900 x 5900. This
        // branch never sets res.rechargerTranche, so it stays false.
        e.front[0].rect = {r.margePleine, r.margePleine, W0 - 2 * r.margePleine, H0 - 2 * r.margePleine};
        e.front[0].visible = true;
        ajouterPhoto(PhotoAPlacer::Front, 0);
    } else {
        e.centreVisible = true;
        // Only a photoG of -1 leads to the lone track list; any other value, including none, gives
        // the normal back card.
        if (!dispo.photoG.est(-1)) {
            // Normal back card. First part: the information block or photos.
            if (dispo.infos0.est(-1)) {
                e.info1Visible = true;
                e.img1[0].visible = false;
                e.img1[1].visible = false;
            } else {
                // The top of img1[0] is never set here; it keeps its value from avant.
                e.img1[0].rect.height = r.hauteurPhotosInfos;
                e.img1[0].rect.left = info1.left;
                e.info1Visible = false;
                if (dispo.options1.est(0)) {
                    e.img1[0].visible = true;
                    e.img1[1].visible = false;
                    e.img1[0].rect.width = info1.width;
                    ajouterPhoto(PhotoAPlacer::Img1, 0);
                } else {
                    e.img1[0].visible = true;
                    e.img1[1].visible = true;
                    const Twips largeur = r.photosInfosMoitieDuBloc ? quotient(info1.width, 2) - info1.left
                                                                    : quotient(info1.width - info1.left, 2);
                    for (int i = 0; i < 2; ++i) {
                        e.img1[i].rect.width = largeur;
                        e.img1[0].rect.left = info1.left;
                        // The second frame starts one block-left past the first one's right edge.
                        // With width 2400 and left 100, it starts at 2600. The first frame then
                        // takes the second frame's top.
                        e.img1[1].rect.left = e.img1[0].rect.width + 2 * info1.left;
                        e.img1[0].rect.top = e.img1[1].rect.top;
                        ajouterPhoto(PhotoAPlacer::Img1, i);
                    }
                }
            }
            // Top of the track block.
            if (dispo.infos0.est(-1))
                e.info2.rect.top = info1.height + 2 * info1.top;
            else
                e.info2.rect.top = e.img1[0].rect.height + 2 * e.img1[0].rect.top;
            // The height runs down to one margin above the jacket's bottom.
            e.info2.rect.height = H0 - e.info2.rect.top - r.marge;
            // Second part: the track list or photos.
            const auto placerPhotoPistes = [&](CadreDispo &c) {
                // e.info2.rect.left is never set in this function, so these frames take the track
                // block's left as it stood.
                if (r.photosPistesGaucheDuBloc)
                    c.rect.left = e.info2.rect.left;
                else if (!r.photosPistesLargeurDuBloc)
                    c.rect.width = boite.centreGauche - boite.bordLargeur - r.ecartPhotosPistes;
            };
            if (dispo.infos1.est(-1)) {
                e.info2.visible = true;
                e.img2[0].visible = false;
                e.img2[1].visible = false;
            } else {
                e.info2.visible = false;
                if (r.photosPistesLargeurDuBloc) {
                    for (auto &f : e.img2)
                        f.rect.width = e.info2.rect.width - e.info2.rect.left;
                }
                if (dispo.options2.est(0)) {
                    e.img2[0].visible = true;
                    e.img2[1].visible = false;
                    placerPhotoPistes(e.img2[0]);
                    e.img2[0].rect.height = e.info2.rect.height;
                    // A single photo is raised by remontePhotoPistes: 50 by default, 0 for DVD and
                    // 120 for slim.
                    e.img2[0].rect.top = e.info2.rect.top - r.remontePhotoPistes;
                    ajouterPhoto(PhotoAPlacer::Img2, 0);
                } else {
                    e.img2[0].visible = true;
                    e.img2[1].visible = true;
                    for (int i = 0; i < 2; ++i) {
                        e.img2[i].rect.height = quotient(e.info2.rect.height, 2) - r.marge;
                        e.img2[0].rect.top = e.info2.rect.top;
                        placerPhotoPistes(e.img2[i]);
                        // For a block at 2200 that is 3600 high, with margin 100, each photo is
                        // 1700 high and the second starts at 1700 + 2200 + 100 = 4000.
                        e.img2[1].rect.top = e.img2[0].rect.height + e.info2.rect.top + r.ecartDeuxPhotosPistes;
                        ajouterPhoto(PhotoAPlacer::Img2, i);
                    }
                }
            }
        } else {
            // The track list alone over the whole back card.
            e.info1Visible = false;
            for (auto &f : e.img1)
                f.visible = false;
            for (auto &f : e.img2)
                f.visible = false;
            e.info2.rect.top = r.hautPistesSeules;
            // The lone list leaves the same gap below it as above it.
            e.info2.rect.height = H0 - 2 * e.info2.rect.top;
            e.info2.visible = true;
        }

        // The front.
        const Twips m = r.marge;
        // The front is the part right of the spine band. For W0 10000, centreGauche 4800 and
        // centreLargeur 400, W is 4800 and FL is 5200. With H0 6000, H2 is 2850 and demi is 2300.
        const Twips W = W0 - boite.centreGauche - boite.centreLargeur;
        const Twips FL = boite.centreGauche + boite.centreLargeur;
        const Twips H2 = quotient(H0 - m, 2) - m;
        const Twips demi = quotient(W, 2) - m;
        auto &f = e.front;
        const auto montrer = [&](int i) {
            f[i].visible = true;
            ajouterPhoto(PhotoAPlacer::Front, i);
        };
        // Below front[0], with the same gap as above it. Each caller sets f[0]'s height and top
        // before calling this.
        const auto bas = [&f]() { return f[0].rect.height + 2 * f[0].rect.top; };
        if (dispo.options3.est(0)) {
            for (int i = 0; i < 4; ++i) {
                f[i].rect.width = W - m;
                f[i].rect.height = H0 - m;
                f[i].rect.top = quotient(H0 - f[i].rect.height, 2);
                f[i].rect.left = FL + quotient(W - f[i].rect.width, 2);
                if (i == 0)
                    montrer(i);
                else
                    f[i].visible = false;
            }
        } else if (dispo.options3.est(1)) {
            for (int i = 0; i < 4; ++i) {
                f[i].rect.width = W - m;
                f[i].rect.height = H2;
                f[i].rect.left = FL + quotient(W - f[i].rect.width, 2);
                if (i < 2) {
                    f[0].rect.top = m;
                    // With m 100 and H2 2850, the second frame starts at 3050 and ends 100 above
                    // the bottom.
                    f[1].rect.top = bas();
                    montrer(i);
                } else {
                    f[i].visible = false;
                }
            }
        } else if (dispo.options3.est(2)) {
            // A missing options3Haut or a value of 0 puts the large photo on top with two small
            // ones below it; any other value reverses them.
            const bool grandEnHaut = !dispo.options3Haut.valeur || *dispo.options3Haut.valeur == 0;
            if (grandEnHaut) {
                f[0].rect = {FL, m, W - m, H2};
                f[0].rect.left = FL + quotient(W - f[0].rect.width, 2);
                montrer(0);
                f[1].rect = {FL + m, bas(), demi, H2};
                montrer(1);
                f[2].rect = {FL + demi + m, f[1].rect.top, demi, H2};
                montrer(2);
            } else {
                f[0].rect = {FL + m, m, demi, H2};
                montrer(0);
                f[1].rect = {FL + demi + m, m, demi, H2};
                montrer(1);
                f[2].rect = {FL, bas(), W - m, H2};
                f[2].rect.left = FL + quotient(W - f[2].rect.width, 2);
                montrer(2);
            }
            f[3].visible = false;
        } else if (dispo.options3.est(3)) {
            for (int i = 0; i < 4; ++i) {
                f[i].rect.width = demi;
                f[i].rect.height = H2;
                // This makes a 2 x 2 grid: even indexes in the left column and odd in the right,
                // the top row at m and the bottom row below front[0].
                f[i].rect.left = i % 2 == 0 ? FL + m : FL + f[i].rect.width + m;
                f[i].rect.top = i < 2 ? m : bas();
                montrer(i);
            }
        }
        res.rechargerTranche = r.rechargerTranche;
    }

    // Common tail: the track block's width and the column width.
    e.info2.rect.width = boite.centreGauche - r.margeLargeurPistes - boite.bordLargeur;
    std::optional<double> colonnes = dispo.options4.valeur;
    // A photoG of 0 forces one column, whatever options4 holds.
    if (dispo.photoG.est(0))
        colonnes = 0.0;
    // Only whole numbers 0 to 3 are kept: 1 on a 4400 block gives 2200. A value of 1.5, 4 or none
    // leaves largeurColonne empty.
    if (colonnes && *colonnes >= 0 && *colonnes <= 3 && *colonnes == double(int(*colonnes)))
        res.largeurColonne = quotient(e.info2.rect.width, int(*colonnes) + 1);
    return res;
}
