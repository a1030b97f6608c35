#pragma once
// The scratch pictures in which the pieces of a jacket are composed before
// they reach the paper.
//
// A scratch picture keeps what is drawn into it as drawing operations, not as
// pixels: filled boxes, lines, tiles, texts with their fonts, photos with
// their source pixels, and other pictures (turned or not). When it is placed
// on the printer the operations are replayed there, so a text reaches the
// paper as text in its own font and a photo is printed from its source at the
// resolution of its printed size (see platform::imageForPrint).
//
// Size: width and height in twips, the size a placement paints; the inner
// size in pixels of 15 twips (rounded to the nearest pixel) is what the
// turning operations count in. Coordinates given to the drawing operations
// are in the picture's scale: twips, or pixels of 15 twips once the picture is
// switched to pixels. Internally everything is kept in twips.
//
// Resizing never loses content: what was drawn stays at its place from the
// top-left corner, a part outside a smaller size is hidden and shows again
// when the picture grows back. The background (a colour, or a texture tiled
// from the top-left corner at 15 twips per texture pixel) lies under
// everything and so fills a cleared picture and any area the picture gains.
//
// A log of what was drawn since the last clear (texts with their cell and
// font, photo and picture rectangles, turns) lets tests check texts without
// reading glyph pixels.

#include "platform/Printer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <memory>
#include <vector>

// What lies under a picture's drawings.
struct FondImage {
    QColor couleur = Qt::white;
    QImage texture; // tiled from the top-left corner, 15 twips per pixel; null for none
};

// One entry of a picture's drawing log, in the picture's twips.
struct EntreeJournal {
    enum class Genre { Texte, Photo, Image };
    Genre genre = Genre::Texte;
    QString texte;     // Texte
    QRectF cellule;    // the text's cell, or the photo's or picture's rectangle
    QString police;    // Texte: the family
    double points = 0; // Texte: size in points
    QSize pixels;      // Photo: source pixels
    QStringList tours; // turns the entry went through, oldest first ("tour 2")
};

// The content of a scratch picture at one moment: what a save keeps and a
// printer replays. Immutable.
class ContenuImage : public platform::PrintDrawing {
public:
    struct Operation {
        enum class Genre { Ligne, Boite, Tuiles, Texte, Photo, Image, Chemin };
        Genre genre = Genre::Boite;
        QLineF ligne;
        QRectF rect;
        QColor couleur;
        QImage image;         // Tuiles: the tile; Photo: the source
        QString fichier;      // Photo: the file the source was read from
        QSizeF tailleTuile;   // Tuiles
        QString texte;        // Texte
        QFont police;         // Texte: pixel size in twips
        QRectF cellule;       // Texte: the cell it is cut at (empty: none)
        std::shared_ptr<const ContenuImage> contenu; // Image
        QTransform transformation;                   // Image: turn, flip
        QPainterPath chemin;                         // Chemin: the area filled
    };

    QSizeF taille{0, 0};
    FondImage fond;
    std::vector<Operation> operations;
    std::vector<EntreeJournal> journal;

    QSizeF size() const override { return taille; }
    void paint(QPainter &painter, platform::PrintReport *report = nullptr) const override;
    QStringList log() const override;

    bool vide() const { return taille.width() <= 0 || taille.height() <= 0; }
};

using ImageSauvee = std::shared_ptr<const ContenuImage>;

// The text of one log entry ("texte \"Nuits\" (0, 0, 1200, 230) Verdana 9 pt").
QString decrireEntree(const EntreeJournal &entree);

class ScratchPicture {
public:
    explicit ScratchPicture(const QString &name = QString());

    QString name() const { return m_name; }

    // ---- Size (twips) ------------------------------------------------------------
    double Width() const { return m_contenu.taille.width(); }
    double Height() const { return m_contenu.taille.height(); }
    void setWidth(double twips);
    void setHeight(double twips);
    void setSize(double widthTwips, double heightTwips);
    // Inner size in pixels of 15 twips, rounded to the nearest pixel.
    int innerWidthPixels() const;
    int innerHeightPixels() const;

    // ---- Scale ---------------------------------------------------------------------
    // Pixels (true): coordinates and text measures in pixels of 15 twips.
    void setPixelScale(bool pixels) { m_pixels = pixels; }
    bool pixelScale() const { return m_pixels; }
    // Twips per scale unit: 1, or 15 in pixel scale.
    double unit() const { return m_pixels ? 15.0 : 1.0; }
    // Inner width and height in scale units (whole pixels in pixel scale).
    double ScaleWidth() const { return m_pixels ? innerWidthPixels() : Width(); }
    double ScaleHeight() const { return m_pixels ? innerHeightPixels() : Height(); }

    // ---- Background and clearing --------------------------------------------------
    void setBackground(const FondImage &fond) { m_contenu.fond = fond; }
    void setBackColor(const QColor &colour);
    const FondImage &background() const { return m_contenu.fond; }
    // Forgets every drawing and the log; the picture shows its background.
    void Cls();
    // Clears and gives the picture no size (releases its memory).
    void vider();

    // ---- Drawing state --------------------------------------------------------------
    // The font in points (as the font sets give it) and the drawing colour.
    QFont Font;
    QColor ForeColor = Qt::black;

    // ---- Drawing, in scale units ---------------------------------------------------
    void Line(const QLineF &line, const QColor &colour);
    void FillBox(const QRectF &box, const QColor &colour);
    // The area of the path (scale units) filled with the colour, no outline.
    void FillPath(const QPainterPath &path, const QColor &colour);
    // area covered by copies of tile, each tileSize (scale units), from area's corner.
    void Tiles(const QRectF &area, const QImage &tile, const QSizeF &tileSize);
    // Text in the current font and colour, its cell's top-left corner at pos.
    void DrawText(const QPointF &pos, const QString &text);
    // Text on one line in the current font and colour, from the cell's
    // top-left corner, cut at the cell's edges (the cell is what the log keeps).
    void DrawTextCell(const QRectF &cell, const QString &text);
    // A photo painted into rect; file names where it was read from (the
    // print report says it).
    void PaintPhoto(const QImage &photo, const QRectF &rect, const QString &file = QString());
    // Saved content painted into rect (its size when rect is empty); transform
    // (in twips, applied around the placed content) turns or flips it.
    void PaintContent(const ImageSauvee &content, const QRectF &rect,
                      const QTransform &transform = QTransform(), const QString &turn = QString());

    // Width and height of a text in the current font, in scale units.
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text = QString()) const;
    // The text as it fits width (scale units) in the current font: whole
    // when it fits, else cut with "…" right after its last letter shown
    // (widgets/ElideText.h).
    QString ElidedText(const QString &text, double width) const;
    // The letters of a spine title a band `longueur` long (scale units) shows
    // in the current font (model/TitreTranche.h): whole letters, never cut.
    QString LettresTranche(const QString &titre, double longueur) const;

    // ---- Saving and loading --------------------------------------------------------
    // The content as it is now: what a save keeps.
    ImageSauvee content() const;
    // Takes saved content and its size; the background stays the picture's own.
    void load(const ImageSauvee &content);

    // ---- Looking at it -------------------------------------------------------------
    const std::vector<EntreeJournal> &journal() const { return m_contenu.journal; }
    QStringList log() const { return m_contenu.log(); }
    // The picture painted at dpi (96: one pixel per 15 twips).
    QImage render(double dpi = 96) const;

    // The font at the picture's internal scale: pixel size in twips.
    static QFont fontInTwips(const QFont &pointFont);

private:
    QString m_name;
    bool m_pixels = false;
    ContenuImage m_contenu;
};

// Paints content at dpi on a new image (for PNGs and tests).
QImage renderContent(const ContenuImage &content, double dpi = 96);
