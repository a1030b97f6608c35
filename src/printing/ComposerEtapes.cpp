/*
 * Runs composition steps in list order into one scratch picture. Each step is sent by its kind to
 * the information block, the track list, or the jacket's photo or band composition. Photo steps
 * take their file path from the album field numbered by the step, and use the jacket's PhotoTemp
 * as support.
 */
#include "ComposerEtapes.h"

#include "model/Declarations.h"
#include "printing/FrmJaquette.h"
#include "printing/PistesImpression.h"

namespace {
// A field number outside the album record gives an empty path. The photo composition then paints
// no photo.
QString champFiche(int n) { return n >= 0 && size_t(n) < FicheAlbum.size() ? FicheAlbum[n] : QString(); }
} // namespace

void ComposerEtapes(FrmJaquette &jaq, ScratchPicture &picture, const std::vector<EtapeComposition> &etapes)
{
    using G = EtapeComposition::Genre;
    for (const EtapeComposition &e : etapes) {
        switch (e.genre) {
        case G::Infos: {
            double haut = e.haut;
            DessinerInfosClassic(picture, e.largeur, e.hauteur, e.gauche, haut, e.style);
            break;
        }
        case G::Pistes:
            DessinerPistes(picture, 0, 0, e.largeur, e.hauteur, e.gauche, e.haut, e.style);
            break;
        case G::Photo:
            jaq.ComposerPhoto(picture, e.hauteur, e.largeur, champFiche(e.champ), jaq.PhotoTemp, e.gauche, e.haut,
                              e.codeVertical, e.codeHorizontal, e.zoom, false);
            break;
        case G::Bandeau:
            jaq.ComposerPhotoBandeau(picture, e.hauteur, e.largeur, champFiche(e.champ), jaq.PhotoTemp, e.gauche,
                                     e.haut, e.index, e.codeVertical);
            break;
        }
    }
}
