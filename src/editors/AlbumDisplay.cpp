/*
 * Shows the current album on a box page. pageVisible checks whether the jacket page of a kind
 * exists and is shown within its parent, and progressionPistesVisible turns that into the progress
 * flag. AfficherFicheAlbum empties the rows, sets the three captions from the record, and rebuilds
 * the track rows with that flag.
 */
#include "AlbumDisplay.h"

#include "JacketPage.h"
#include "model/AlbumRecord.h"
#include "model/LayoutSettings.h"

namespace {
bool pageVisible(int kind)
{
    const JacketPage *p = JacketPage::page(kind);
    if (!p)
        return false;
    // Visibility is judged against the parent widget, so a page counts as shown inside its
    // container even when that container's window is hidden.
    return p->parentWidget() ? p->isVisibleTo(p->parentWidget()) : p->isVisible();
}
} // namespace

bool progressionPistesVisible(const QString &boxName)
{
    const bool cd = pageVisible(JaquetteCD), slim = pageVisible(JaquetteSlim), dvd = pageVisible(JaquetteDvd);
    return (boxName == NomBoite(JaquetteCD) && cd) || (boxName == NomBoite(JaquetteSlim) && slim)
        || (boxName == NomBoite(JaquetteDvd) && dvd) || (!cd && !slim && !dvd);
}

void AfficherFicheAlbum(const std::array<SSRibbon *, 3> &Infor, LignesPistes &lignes, const TwipsControl &Info2,
                        const QString &boxName)
{
    lignes.Vider();
    const Album album = albumCourant();
    Infor[0]->setCaption(album.annee());
    Infor[1]->setCaption(album.duree());
    Infor[2]->setCaption(album.genre());
    const QStringList titres = album.titres();
    // The title list holds one more entry than there are tracks: 13 titles give NbPistes 12.
    NbPistes = int(titres.size()) - 1;
    lignes.RemplirPistes(NbPistes, titres, album.durees(), Info2, colonnesPermises(LireDispo(boxName)),
                         progressionPistesVisible(boxName));
    for (SSRibbon *cell : Infor)
        cell->update();
}
