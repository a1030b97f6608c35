#pragma once
// The scratch pictures of printing and the drawing operations every print
// procedure uses.
//
// FrmJaquette is an object, never a window: it holds the scratch pictures in
// which the pieces of a jacket are composed, the two work pictures PhotoTemp
// (photos being loaded, turned pictures) and PhotoTemp_Bis (the picture a
// placement paints), and the saved-picture slot. Compositions therefore run
// without a main window.
//
// Composed pictures pass from one operation to the next through the slot, in
// memory: a composition saves its result there, PivoterImage saves its turned
// picture there, and PlacerImage paints what the slot holds at that moment.
// Each save replaces the slot.
//
// Targets are a scratch picture (coordinates in its scale) or the printer
// (twips).

#include "printing/ScratchPicture.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class Printer;
}

// A drawing target: a scratch picture or the printer.
class Cible {
public:
    Cible(ScratchPicture &picture) : m_picture(&picture) {}
    Cible(platform::Printer &printer) : m_printer(&printer) {}

    ScratchPicture *picture() const { return m_picture; }
    platform::Printer *printer() const { return m_printer; }
    // Its width and height in its own units.
    double largeur() const;
    double hauteur() const;
    // Twips per unit of the target.
    double unit() const;

    void ligne(const QLineF &line, const QColor &colour) const;
    void boite(const QRectF &box, const QColor &colour) const;
    void tuiles(const QRectF &area, const QImage &tile, const QSizeF &tileSize) const;
    // Saved content painted at rect (target units).
    void image(const ImageSauvee &content, const QRectF &rect) const;

private:
    ScratchPicture *m_picture = nullptr;
    platform::Printer *m_printer = nullptr;
};

// The red of every outline.
inline const QColor kRougeCadre = QColor(255, 0, 0);

// Tiles the target with the picture file (a tile is the file's pixels at 15
// twips each, whatever resolution the file claims), from its top-left
// corner; with limitX other than 0 only the columns whose left edge is at most
// limitX. An empty path, a missing file or one that is not a picture paints
// nothing.
void Mosaique(const QString &fichier, const Cible &cible, double limiteX);
// Red outline of the rectangle: four lines one device pixel wide, clockwise
// from the top-left corner. A picture's drawing colour stays red.
void DessinerCadre(const Cible &cible, double x, double y, double largeur, double hauteur);
// The rectangle filled with the colour, its border in the same colour.
void RemplirRectangle(const QColor &couleur, double x, double y, double largeur, double hauteur,
                      const Cible &cible);

class FrmJaquette {
public:
    FrmJaquette();

    // The scratch pictures.
    ScratchPicture picTemp{QStringLiteral("picTemp")};
    ScratchPicture PicCentreBis{QStringLiteral("PicCentreBis")};
    ScratchPicture PetitePhoto{QStringLiteral("PetitePhoto")};
    ScratchPicture PhotoTemp{QStringLiteral("PhotoTemp")};
    ScratchPicture PicTempDroit{QStringLiteral("PicTempDroit")};
    ScratchPicture PicTempGauche{QStringLiteral("PicTempGauche")};
    ScratchPicture PicCentre{QStringLiteral("PicCentre")};
    ScratchPicture PhotoTemp_Bis{QStringLiteral("PhotoTemp_Bis")};

    // Every scratch picture, for the frame that clears them all.
    std::array<ScratchPicture *, 8> pictures();

    // ---- The saved-picture slot ----------------------------------------------------
    // Saves the picture's content into the slot (replacing what it held).
    void SauverImage(const ScratchPicture &picture);
    const ImageSauvee &imageSauvee() const { return m_slot; }

    // ---- Operations --------------------------------------------------------------------
    // The spine text of the box covers, in the spine's font (the title style
    // as the spine takes it, LirePoliceTranche): the picture made height high
    // and width - 10 wide, the text centred on width (x and y, the third
    // length are not used). Of the text, only the letters that lie whole
    // within 10 of either end of width are drawn, ended by "…" when some are
    // left out (model/TitreTranche.h); no letter left, or a size of 0 or
    // less, draws nothing and saves an empty picture. Saves the picture, then
    // clears it.
    void TexteTrancheEnImage(ScratchPicture &picture, double x, double y, double hauteur,
                             double largeur, double troisieme, const QString &texte);
    // The CD inlay's spine title in the spine's font (LirePoliceTranche), the
    // text centred; of the text, only the letters that lie whole on the
    // picture, ended by "…" when some are left out. Saves the picture; the
    // picture keeps its drawing.
    void TitreTrancheEnImage(const QString &texte, ScratchPicture &picture);
    // A turned or mirrored copy of the picture in PhotoTemp, saved into the
    // slot; modes 0 to 4 (0 a quarter turn counter-clockwise, 2 clockwise, 1 a
    // half turn, 3 flipped top to bottom, 4 mirrored left to right). Another
    // mode turns as the previous call did.
    void PivoterImage(int mode, ScratchPicture &picture);
    // a and b take the saved picture and its size, and b is painted on the
    // target at (x, y) at that size (in twips: a picture composed w twips wide
    // lands w twips wide). An empty slot paints nothing.
    void PlacerImage(ScratchPicture &a, ScratchPicture &b, double x, double y, const Cible &cible);

    // ---- Photo composition --------------------------------------------------------
    // Each composes a photo file over what the picture holds (background,
    // earlier photos), after switching the picture to pixels and sizing it
    // hauteur x largeur twips, and saves the picture into the slot. The
    // fitting works from the photo's own size (after orientation, from the
    // file's header); its pixels are then read at the size the photo prints
    // (platform::kMaxPrintDpi pixels per inch of paper, never more than the
    // file has), so that any photo the page can show also prints, however
    // large. The holder takes the photo at its own size. A photo that cannot
    // be read leaves the picture as it was; a file that is there and still
    // cannot be read is kept in photosNonLues() for the job to name. gauche
    // and haut are the picture's place on its window, used as offsets by
    // some codes.

    // One photo in the region of the two codes (see CalculerComposerPhoto),
    // the zoom applied twice; stretched over the region when etire.
    void ComposerPhoto(ScratchPicture &picture, double hauteur, double largeur, const QString &photo,
                       ScratchPicture &support, double gauche, double haut, const QString &codeVertical,
                       const QString &codeHorizontal, double zoom, bool etire);
    // Photo 1 or 2 of a band (see CalculerPhotoBandeau).
    void ComposerPhotoBandeau(ScratchPicture &picture, double hauteur, double largeur, const QString &photo,
                              ScratchPicture &support, double gauche, double haut, int index,
                              const QString &code);
    // The round disc label: the photo fitted (times zoom) or, when the label
    // options say so, stretched; then the ring mask turns the picture white
    // outside the disc and in its centre hole, the photo kept on the ring.
    // The holder takes the finished label.
    void ComposerPhotoEtiquette(ScratchPicture &picture, double hauteur, double largeur,
                                const QString &photo, ScratchPicture &support, double gauche, double haut,
                                double zoom);

    // Photo files of the job that exist but could not be read, each once, in
    // the order they were met.
    const QStringList &photosNonLues() const { return m_photosNonLues; }

    // Releases what every picture and the slot hold, and forgets the photos
    // not read (at the end of a job).
    void liberer();

private:
    // A photo file as the compositions know it before any pixel is read.
    struct PhotoAComposer {
        QString chemin;
        QSize taille;   // its own size after orientation; empty when unreadable
        QImage entiere; // read whole already (a file whose header gives no size)
    };

    // The start every composition shares: pixel scale, the holder cleared,
    // the photo's size read, the picture sized.
    PhotoAComposer preparerPhoto(ScratchPicture &picture, double hauteur, double largeur,
                                 const QString &photo, ScratchPicture &support);
    // Reads the photo's pixels for rect (the picture's scale), paints them
    // there and, at the photo's own size, into the holder.
    void peindrePhoto(ScratchPicture &picture, ScratchPicture &support, const PhotoAComposer &photo,
                      const QRectF &rect);
    void photoNonLue(const QString &chemin);

    ImageSauvee m_slot;
    QStringList m_photosNonLues;
    std::array<QPointF, 3> m_pointsRotation{};
};

// The program's scratch pictures, made at first use.
FrmJaquette &frmJaquette();
