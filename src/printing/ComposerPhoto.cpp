// The photo compositions of FrmJaquette: photos fitted into regions of the
// scratch pictures, the bands of two photos and the round disc label.

#include "FrmJaquette.h"

#include "model/EtiquetteOptions.h"
#include "widgets/TwipsControls.h"
#include "platform/Twips.h"
#include "printing/PrintLayout.h"

// Switches the picture to pixel scale and clears the support. When the image loads, the support is
// sized to it (pixels × kPerPixel twips) and the whole image is painted into it. The picture gets
// its height and width whether or not the image loaded. An unread image comes back null, with a
// size of zero.
QImage FrmJaquette::chargerPhoto(ScratchPicture &picture, double hauteur, double largeur,
                                 const QString &photo, ScratchPicture &support)
{
    picture.setPixelScale(true);
    support.Cls();
    const QImage image = chargerImage(photo);
    if (!image.isNull()) {
        support.setPixelScale(true);
        support.setSize(image.width() * double(platform::twips::kPerPixel),
                        image.height() * double(platform::twips::kPerPixel));
        support.PaintPhoto(image, QRectF(0, 0, image.width(), image.height()));
    }
    picture.setHeight(hauteur);
    picture.setWidth(largeur);
    return image;
}

// The photo's rectangle comes from the picture's scale size and the image's pixel size. The
// composed picture is then saved in the slot for placement.
void FrmJaquette::ComposerPhoto(ScratchPicture &picture, double hauteur, double largeur, const QString &photo,
                                ScratchPicture &support, double, double haut, const QString &codeVertical,
                                const QString &codeHorizontal, double zoom, bool etire)
{
    const QImage image = chargerPhoto(picture, hauteur, largeur, photo, support);
    const QRectF rect = CalculerComposerPhoto(picture.ScaleWidth(), picture.ScaleHeight(), image.width(),
                                              image.height(), haut, codeVertical, codeHorizontal, zoom, etire);
    picture.PaintPhoto(image, rect);
    SauverImage(picture);
}

// Same path as ComposerPhoto, with the band rectangle chosen by index and code.
void FrmJaquette::ComposerPhotoBandeau(ScratchPicture &picture, double hauteur, double largeur,
                                       const QString &photo, ScratchPicture &support, double gauche,
                                       double haut, int index, const QString &code)
{
    const QImage image = chargerPhoto(picture, hauteur, largeur, photo, support);
    const QRectF rect = CalculerPhotoBandeau(picture.ScaleWidth(), picture.ScaleHeight(), image.width(),
                                             image.height(), gauche, haut, index, code);
    picture.PaintPhoto(image, rect);
    SauverImage(picture);
}

void FrmJaquette::ComposerPhotoEtiquette(ScratchPicture &picture, double hauteur, double largeur,
                                         const QString &photo, ScratchPicture &support, double, double,
                                         double zoom)
{
    // Whether the photo is stretched to the disc comes from the label options read at this moment.
    const QImage image = chargerPhoto(picture, hauteur, largeur, photo, support);
    const double sw = picture.ScaleWidth(), sh = picture.ScaleHeight();
    picture.PaintPhoto(image, CalculerPhotoEtiquette(sw, sh, image.width(), image.height(), zoom,
                                                     LireOptionsEtiquette().etirer));
    // The ring mask ORed over the picture: white outside the disc and in the
    // hole, the photo (or the background) unchanged on the black ring.
    picture.FillPath(MasqueAnneau(sw, sh), Qt::white);
    SauverImage(picture);
    // The support is reloaded from the slot, so it also holds the masked label.
    support.load(m_slot);
}
