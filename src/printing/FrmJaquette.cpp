/*
 * Draws jacket pieces. Cible sends each drawing either to a scratch picture or straight to the
 * printer page, and free functions tile a texture, draw the red frame and fill rectangles through
 * it. A single static FrmJaquette keeps eight scratch pictures and one slot of saved content.
 * Compositions draw into a picture and SauverImage stores its content in m_slot; PivoterImage and
 * PlacerImage then read that slot, so each placement must follow the composition it shows. Photos
 * that could not be read are collected without repeats until liberer clears the pictures, the slot
 * and that list.
 */
#include "FrmJaquette.h"

#include "core/FontSets.h"
#include "model/EtiquetteOptions.h"
#include "platform/PictureReader.h"
#include "platform/Twips.h"
#include "platform/Printer.h"
#include "platform/RegularFile.h"
#include "platform/ValueRules.h"
#include "model/PrintLayout.h"
#include "printing/Journal.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

// ---- Cible -----------------------------------------------------------------------------

double Cible::largeur() const { return m_picture ? m_picture->ScaleWidth() : m_printer->pageWidth(); }
// When no picture is set, the printer page is the target, with a unit of 1.
double Cible::hauteur() const { return m_picture ? m_picture->ScaleHeight() : m_printer->pageHeight(); }
double Cible::unit() const { return m_picture ? m_picture->unit() : 1.0; }

void Cible::ligne(const QLineF &line, const QColor &colour) const
{
    if (m_picture)
        m_picture->Line(line, colour);
    else
        m_printer->drawLine(line, colour);
}

void Cible::boite(const QRectF &box, const QColor &colour) const
{
    if (m_picture)
        m_picture->FillBox(box, colour);
    else
        m_printer->fillBox(box, colour);
}

void Cible::tuiles(const QRectF &area, const QImage &tile, const QSizeF &tileSize) const
{
    if (m_picture)
        m_picture->Tiles(area, tile, tileSize);
    else
        m_printer->fillTiled(area, tile, tileSize);
}

void Cible::image(const ImageSauvee &content, const QRectF &rect) const
{
    // A null or empty content draws nothing on either target.
    if (!content || content->vide())
        return;
    if (m_picture)
        m_picture->PaintContent(content, rect);
    else
        m_printer->drawPicture(rect, content, QRectF());
}

// ---- Stateless primitives --------------------------------------------------------------

void Mosaique(const QString &fichier, const Cible &cible, double limiteX)
{
    // Surrounding blanks are trimmed. An empty path or a file that is not a regular file leaves
    // the target without a texture.
    const QString path = platform::vb::trimBlanks(fichier);
    // Only a regular file is read: a fifo at its name would hold the print.
    QFile texture;
    if (path.isEmpty() || !platform::openRegularFile(texture, path))
        return;
    // The file's own pixels: its claimed resolution plays no part.
    QImageReader reader(&texture);
    const QImage tile = reader.read();
    if (tile.isNull()) {
        qCWarning(lcPrinting) << "texture" << path << "cannot be read:" << reader.errorString()
                              << "- printed without it";
        return;
    }
    // The tile's size on the target comes from its pixel size and the target's unit. The grid is
    // bounded by limiteX, and a grid with no columns, no rows or an empty area draws nothing.
    const GrilleMosaique g =
        CalculerMosaique(cible.largeur(), cible.hauteur(), TailleTuile(tile.size(), cible.unit()), limiteX);
    if (g.colonnes <= 0 || g.lignes <= 0 || g.zone.isEmpty())
        return;
    cible.tuiles(g.zone, tile, g.tuile);
}

void DessinerCadre(const Cible &cible, double x, double y, double largeur, double hauteur)
{
    // On a picture, the fore colour also becomes the frame red for later drawing.
    if (ScratchPicture *p = cible.picture())
        p->ForeColor = kRougeCadre;
    cible.ligne(QLineF(x, y, x + largeur, y), kRougeCadre);
    cible.ligne(QLineF(x + largeur, y, x + largeur, y + hauteur), kRougeCadre);
    cible.ligne(QLineF(x + largeur, y + hauteur, x, y + hauteur), kRougeCadre);
    cible.ligne(QLineF(x, y + hauteur, x, y), kRougeCadre);
}

void RemplirRectangle(const QColor &couleur, double x, double y, double largeur, double hauteur,
                      const Cible &cible)
{
    cible.boite(QRectF(x, y, largeur, hauteur), couleur);
}

// ---- FrmJaquette -----------------------------------------------------------------------

FrmJaquette::FrmJaquette() = default;

// The eight scratch pictures, in a fixed order; liberer empties each of them.
std::array<ScratchPicture *, 8> FrmJaquette::pictures()
{
    return {&picTemp, &PicCentreBis, &PetitePhoto, &PhotoTemp,
            &PicTempDroit, &PicTempGauche, &PicCentre, &PhotoTemp_Bis};
}

// A single slot: each save replaces what the previous composition stored.
void FrmJaquette::SauverImage(const ScratchPicture &picture) { m_slot = picture.content(); }

void FrmJaquette::TexteTrancheEnImage(ScratchPicture &picture, double, double, double hauteur,
                                      double largeur, double, const QString &texte)
{
    QColor couleur;
    AppliquerPolice(picture.Font, couleur, LirePoliceTranche());
    picture.ForeColor = couleur;

    // Worked example: a largeur of 10 gives a picture 0 wide. The slot then gets empty content,
    // and PlacerImage draws nothing.
    if (hauteur <= 0 || largeur - 10 <= 0) {
        // Nothing to draw into: the slot holds an empty picture, which a
        // placement does not paint.
        picture.Cls();
        m_slot = std::make_shared<const ContenuImage>();
        return;
    }
    picture.setHeight(hauteur);
    picture.setWidth(largeur - 10);

    // Centred on the width given while the picture is 10 narrower: whole
    // letters lie within 10 of either end of that width.
    const double u = picture.unit();
    // Letters must fit within the given width less 20 twips, in picture units.
    const double largeurU = largeur / u;
    const QString dessine = picture.LettresTranche(texte, largeurU - 20 / u);
    if (!dessine.isEmpty()) {
        const double x = double(platform::vb::intDiv(largeurU - picture.TextWidth(dessine), 2));
        const double y = double(platform::vb::intDiv(picture.ScaleHeight() - picture.TextHeight(dessine), 2));
        picture.DrawText(QPointF(x, y), dessine);
    }
    SauverImage(picture);
    // The picture is cleared once its content is in the slot.
    picture.Cls();
}

void FrmJaquette::TitreTrancheEnImage(const QString &texte, ScratchPicture &picture)
{
    const PoliceStyle style = LirePoliceTranche();
    picture.ForeColor = style.color();
    picture.Font = style.font();

    // Uses the picture's current size as given; the text is fitted to the whole scale width.
    const QString dessine = picture.LettresTranche(texte, picture.ScaleWidth());
    const double x = double(platform::vb::intDiv(picture.ScaleWidth() - picture.TextWidth(dessine), 2));
    const double y = double(platform::vb::intDiv(picture.ScaleHeight() - picture.TextHeight(dessine), 2));
    picture.DrawText(QPointF(x, y), dessine);
    SauverImage(picture);
}

void FrmJaquette::PivoterImage(int mode, ScratchPicture &picture)
{
    const double w = picture.Width(), h = picture.Height();
    const ImageSauvee source = picture.content(); // PhotoTemp may turn itself
    // PointsRotation fills m_pointsRotation and tells whether the mode is one it knows.
    const bool known = PointsRotation(mode, w, h, m_pointsRotation);

    PhotoTemp.Cls();
    // Modes 0 and 2 swap width and height. An unknown mode leaves PhotoTemp at its earlier size.
    if (mode == 0 || mode == 2)
        PhotoTemp.setSize(h, w);
    else if (known)
        // A half turn or a flip keeps the source's size (a size left from an
        // earlier turn would crop or pad it).
        PhotoTemp.setSize(w, h);

    // The source is painted with pixel scale off, then the picture's own setting is restored.
    const bool scale = PhotoTemp.pixelScale();
    PhotoTemp.setPixelScale(false);
    PhotoTemp.PaintContent(source, QRectF(0, 0, w, h), TransformationRotation(m_pointsRotation, w, h),
                           QStringLiteral("tour %1").arg(mode));
    PhotoTemp.setPixelScale(scale);

    // After the save and reload, PhotoTemp and the slot both hold the turned image.
    SauverImage(PhotoTemp);
    PhotoTemp.load(m_slot);
}

void FrmJaquette::PlacerImage(ScratchPicture &a, ScratchPicture &b, double x, double y, const Cible &cible)
{
    // With nothing saved there is nothing to place.
    if (!m_slot)
        return;
    a.load(m_slot);
    b.load(m_slot);
    // b takes a's size. A zero width or height places nothing.
    b.setSize(a.Width(), a.Height());
    if (b.Width() <= 0 || b.Height() <= 0)
        return;
    // Worked example: on the printer the unit is 1, so a picture 2880 twips wide is placed 2880
    // wide at x, y.
    const double u = cible.unit();
    cible.image(m_slot, QRectF(x, y, b.Width() / u, b.Height() / u));
}

void FrmJaquette::liberer()
{
    for (ScratchPicture *p : pictures())
        p->vider();
    m_slot.reset();
    m_photosNonLues.clear();
}

// One instance, built on first use and shared by every job.
FrmJaquette &frmJaquette()
{
    static FrmJaquette instance;
    return instance;
}

// ---- Photo compositions: photos fitted into regions of the scratch pictures,
// the bands of two photos and the round disc label.

FrmJaquette::PhotoAComposer FrmJaquette::preparerPhoto(ScratchPicture &picture, double hauteur,
                                                       double largeur, const QString &photo,
                                                       ScratchPicture &support)
{
    // Reads only the header size first. The whole image is read only when the header gives none.
    picture.setPixelScale(true);
    support.Cls();
    PhotoAComposer p;
    p.chemin = photo;
    // A missing file (or no photo chosen) is left out as the page leaves it
    // out; only a file that is there and cannot be read is worth naming.
    if (!photo.isEmpty() && QFileInfo(photo).isFile()) {
        p.taille = lireTailleNaturelle(photo);
        if (!p.taille.isValid()) {
            // A format whose header does not give the size: read it whole.
            p.entiere = chargerImage(photo);
            p.taille = p.entiere.size();
        }
        // A size of zero is reset to invalid so that nothing paints, and the photo is named among
        // those not read.
        if (p.taille.isEmpty()) {
            p.taille = QSize();
            photoNonLue(photo);
        }
    }
    picture.setHeight(hauteur);
    picture.setWidth(largeur);
    return p;
}

void FrmJaquette::peindrePhoto(ScratchPicture &picture, ScratchPicture &support, const PhotoAComposer &photo,
                               const QRectF &rect)
{
    // A missing photo (invalid size) or an empty rectangle paints nothing and is not named.
    if (photo.taille.isEmpty() || rect.isEmpty())
        return;
    QImage image = photo.entiere;
    if (image.isNull()) {
        // The pixels each edge prints with (platform::imageForPrint's
        // count, so the picture reaches the paper as read), never more than
        // the file has; a stretched photo gets them on both edges.
        const double u = picture.unit();
        // Worked example: if kMaxPrintDpi were 300, a rectangle 2880 twips wide at unit 1 would
        // get 2880 × 300 / 1440 = 600 pixels. Each edge gets at least 1 pixel.
        const double pixelsParTwip = double(platform::kMaxPrintDpi) / platform::twips::kPerInch;
        const QSize imprimee(int(std::max(1.0, std::ceil(rect.width() * u * pixelsParTwip))),
                             int(std::max(1.0, std::ceil(rect.height() * u * pixelsParTwip))));
        // The reduced image ignores the aspect ratio, so a stretched rectangle gets its count on
        // both edges.
        image = lireImageReduite(photo.chemin, imprimee, Qt::IgnoreAspectRatio).image;
    }
    if (image.isNull()) {
        photoNonLue(photo.chemin);
        return;
    }
    // The support is sized to the photo's natural pixels, while the picture gets the reduced
    // pixels in its rectangle.
    support.setPixelScale(true);
    support.setSize(photo.taille.width() * double(platform::twips::kPerPixel),
                    photo.taille.height() * double(platform::twips::kPerPixel));
    support.PaintPhoto(image, QRectF(0, 0, photo.taille.width(), photo.taille.height()), photo.chemin);
    picture.PaintPhoto(image, rect, photo.chemin);
}

void FrmJaquette::photoNonLue(const QString &chemin)
{
    // Keeps the first occurrence only, in the order met.
    if (!m_photosNonLues.contains(chemin))
        m_photosNonLues << chemin;
}

void FrmJaquette::ComposerPhoto(ScratchPicture &picture, double hauteur, double largeur, const QString &photo,
                                ScratchPicture &support, double, double haut, const QString &codeVertical,
                                const QString &codeHorizontal, double zoom, bool etire)
{
    // The rectangle is computed from the header size, and pixels are read only at painting time.
    const PhotoAComposer p = preparerPhoto(picture, hauteur, largeur, photo, support);
    const QRectF rect = CalculerComposerPhoto(picture.ScaleWidth(), picture.ScaleHeight(), p.taille.width(),
                                              p.taille.height(), haut, codeVertical, codeHorizontal, zoom, etire);
    peindrePhoto(picture, support, p, rect);
    SauverImage(picture);
}

void FrmJaquette::ComposerPhotoBandeau(ScratchPicture &picture, double hauteur, double largeur,
                                       const QString &photo, ScratchPicture &support, double gauche,
                                       double haut, int index, const QString &code)
{
    const PhotoAComposer p = preparerPhoto(picture, hauteur, largeur, photo, support);
    const QRectF rect = CalculerPhotoBandeau(picture.ScaleWidth(), picture.ScaleHeight(), p.taille.width(),
                                             p.taille.height(), gauche, haut, index, code);
    peindrePhoto(picture, support, p, rect);
    SauverImage(picture);
}

void FrmJaquette::ComposerPhotoEtiquette(ScratchPicture &picture, double hauteur, double largeur,
                                         const QString &photo, ScratchPicture &support, double, double,
                                         double zoom)
{
    const PhotoAComposer p = preparerPhoto(picture, hauteur, largeur, photo, support);
    const double sw = picture.ScaleWidth(), sh = picture.ScaleHeight();
    // The label options are read at each composition, so a change counts at the next print.
    peindrePhoto(picture, support, p,
                 CalculerPhotoEtiquette(sw, sh, p.taille.width(), p.taille.height(), zoom,
                                        LireOptionsEtiquette().etirer));
    // The ring mask ORed over the picture: white outside the disc and in the
    // hole, the photo (or the background) unchanged on the black ring.
    picture.FillPath(MasqueAnneau(sw, sh), Qt::white);
    SauverImage(picture);
    // The support ends with the masked label that the slot holds.
    support.load(m_slot);
}
