#include "ChoisirPhoto.h"

#include "JacketPage.h"
#include "OuvrirImageDlg.h"
#include "widgets/DisplayPictureCache.h"
#include "widgets/TwipsControls.h"

#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "core/Shell.h"

#include <QDir>

namespace {

// The main window when it has been loaded (never loads it).
QWidget *mainWindow()
{
    return qobject_cast<QWidget *>(shell().window());
}

// Whether the pages can show the file: it is decoded, at a small size so that
// a camera photo costs little (the JPEG decoder skips most of its work).
bool estImageLisible(const QString &path)
{
    return !chargerImageReduite(path, QSize(64, 64)).isNull();
}

} // namespace

void ChoisirPhotoPourCadre(QWidget *Bouton, QWidget *ImagePhoto, int ChampPair, int ChampImpair,
                           int IndexBouton)
{
    if (!Bouton)
        return;
    JacketPage::PhotosChoisies();

    QString chemin = Bouton->toolTip();
    QWidget *fenetre = mainWindow();
    if (fenetre)
        fenetre->setEnabled(false);
    OuvrirImageDlg(chemin);
    if (fenetre)
        fenetre->setEnabled(true);
    if (chemin.isEmpty())
        return;
    // A file that is not a picture would empty the frame on every page and
    // leave the record naming nothing that shows: the slot keeps its photo.
    if (!estImageLisible(chemin)) {
        Informer(QStringLiteral("Le fichier « %1 » ne peut pas être lu comme une image.")
                     .arg(QDir::toNativeSeparators(chemin)));
        return;
    }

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
