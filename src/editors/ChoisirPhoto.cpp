#include "ChoisirPhoto.h"

#include "JacketPage.h"
#include "OuvrirImageDlg.h"
#include "widgets/TwipsControls.h"

#include "model/Declarations.h"
#include "core/Shell.h"

namespace {

// The main window when it has been loaded (never loads it).
QWidget *mainWindow()
{
    return qobject_cast<QWidget *>(shell().window());
}

} // namespace

void ChoisirPhotoPourCadre(QWidget *Bouton, QWidget *ImagePhoto, int ChampPair, int ChampImpair,
                           int IndexBouton)
{
    if (!Bouton)
        return;
    PhotosModifiees.setAll(true);

    QString chemin = Bouton->toolTip();
    QWidget *fenetre = mainWindow();
    if (fenetre)
        fenetre->setEnabled(false);
    OuvrirImageDlg(chemin);
    if (fenetre)
        fenetre->setEnabled(true);
    if (chemin.isEmpty())
        return;

    Bouton->setToolTip(chemin);
    if (ImagePhoto)
        ImagePhoto->setToolTip(chemin);
    const int champ = (IndexBouton == 0 || IndexBouton == 2) ? ChampPair : ChampImpair;
    if (champ < 0 || champ >= kNombreChampsFiche)
        return;
    FicheAlbum[std::size_t(champ)] = chemin;

    // The three box pages take the photo while the main window does not paint.
    const bool painting = fenetre && fenetre->updatesEnabled();
    if (painting)
        fenetre->setUpdatesEnabled(false);
    for (int kind : {int(JaquetteDvd), int(JaquetteSlim), int(JaquetteCD)}) {
        if (JacketPage *page = JacketPage::page(kind))
            page->ChargerUnePhoto(champ, Bouton, IndexBouton, ImagePhoto);
    }
    if (painting)
        fenetre->setUpdatesEnabled(true);
}

void installPhotoChooser()
{
    JacketPage::setPhotoChooser(
        [](QWidget *frame, QWidget *image, int champ1, int champ2, int index) {
            if (auto *ribbon = qobject_cast<SSRibbon *>(frame); ribbon && !ribbon->Value())
                return;
            ChoisirPhotoPourCadre(frame, image, champ1, champ2, index);
        });
}
