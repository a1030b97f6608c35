#pragma once
// Pure placements of the print primitives, computed without a printer or a
// picture so that tests check them by tables.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>
#include <vector>

// The tiles of a texture over a target of width x height (both in the
// target's units): columns 0 .. width / tile width and rows 0 .. height /
// tile height (whole parts, counted in full integers), so that the tiles
// cover the target from its top-left corner, the last row and column cut at
// its edges. With limitX other than 0, a column is painted only when its left
// edge is at most limitX.
struct GrilleMosaique {
    long long colonnes = 0;
    long long lignes = 0;
    QSizeF tuile;
    // The area the painted tiles cover, cut at the target's edges.
    QRectF zone;
};
GrilleMosaique CalculerMosaique(double largeurCible, double hauteurCible, QSizeF tuile, double limiteX);

// The tile of a texture of pixels (15 twips each) in a target's units
// (unit = twips per target unit); the width is rounded to a whole unit.
QSizeF TailleTuile(QSize pixels, double unit);

// The destination of a turn: where the source's upper-left, upper-right and
// lower-left corners go (P0, P1, P2), for a source w wide and h high.
// Mode 0 a quarter turn counter-clockwise, 1 a half turn, 2 a quarter turn
// clockwise, 3 flipped top to bottom, 4 mirrored left to right.
// Returns false for another mode (the caller keeps its previous points).
bool PointsRotation(int mode, double w, double h, std::array<QPointF, 3> &points);

// The transform that maps the source rectangle (0, 0, w, h) onto the
// parallelogram of the points.
QTransform TransformationRotation(const std::array<QPointF, 3> &points, double w, double h);

// The three cells of a track row in a track list of `colonnes` columns on a
// picture `sw` pixels wide (left and right edges in pixels; every cell
// reaches down to the picture's height):
//  number   5 (c + 1) + c ((sw - 5 c) \ n)      to (c + 1) ((sw - 10) \ n)
//  title    c (sw \ n) + 5 (c + 1) + 32         to (c + 1) (sw \ n) - 55
//  duration (c + 1) (sw \ n) - 45              to that left + (sw + 35 (c + 3)) \ n
struct CellulesPiste {
    double numeroGauche = 0, numeroDroite = 0;
    double titreGauche = 0, titreDroite = 0;
    double dureeGauche = 0, dureeDroite = 0;
};
CellulesPiste CalculerCellulesPiste(double sw, int colonne, int colonnes);

// The booklet's pages: which track goes where. A page holds `colonnes`
// columns of `lignes` rows; the upper page starts at `premiere`, the lower
// one right after the upper page's last track.
struct PlacePiste {
    int piste = 0;   // index in the track list
    int colonne = 0;
    int ligne = 0;   // row in its column
};
std::vector<PlacePiste> PistesPageLivret(int nombrePistes, int premiere, int lignes, int colonnes, bool basse);

// ---- Photo composition ------------------------------------------------------------------
// Where a photo of pw x ph pixels is painted in a picture of sw x sh pixels
// (the rectangle in the picture's pixels); an empty rectangle when the photo
// has no size. "\" below is platform::vb::intDiv.

// One photo in a region chosen by two codes. Horizontal "D": the right half;
// "C": the lower half, centred across the width; anything else: the whole
// width. Vertical "H" and "HS": the whole height ("HS" 20 pixels lower);
// "HH": the lower three quarters, 25 pixels lower; "BS": a third down from
// `haut`; anything else: the lower half. The photo keeps its proportions and
// ends at the fitted size times zoom squared (the zoom is applied twice).
// Stretched: the whole region's size from (0, 0), whatever the codes.
QRectF CalculerComposerPhoto(double sw, double sh, double pw, double ph, double haut,
                             const QString &codeVertical, const QString &codeHorizontal, double zoom,
                             bool etire);

// Photo 1 or 2 of a band. Code "H": side by side, each in half of the width
// less two `gauche` margins (the second starts at FW + 1.5 gauche); "BS"
// (shrunk 1.6), "HS" (1.5) and any other code (1.1): one above the other in
// bands of sh \ 4, offset by `haut`.
QRectF CalculerPhotoBandeau(double sw, double sh, double pw, double ph, double gauche, double haut,
                            int index, const QString &code);

// The disc label's photo: fitted into the whole picture, times zoom once,
// centred; stretched over the whole picture when etire.
QRectF CalculerPhotoEtiquette(double sw, double sh, double pw, double ph, double zoom, bool etire);

// The white of the label's ring mask over a w x h picture (any unit): outside
// the disc that fills it, and the square hole of 67 / 489 of its side in the
// middle. What stays uncovered is the ring the photo shows on.
QPainterPath MasqueAnneau(double w, double h);

// ---- Track list of the box jackets --------------------------------------------------------
// Top (y of the first row) and row height of a box jacket's track list, in
// pixels of a picture sh pixels high, by jacket kind (1 DVD, 2 CD, 3 slim)
// and style ("Classic", "ClassicInfo", "ClassicInfo2", "CD"), with
// lignesParColonne rows in a column.
struct RangeesPistes {
    double haut = 0;
    double hauteurLigne = 0;
};
RangeesPistes CalculerLignesPistes(int kind, const QString &style, double sh, int lignesParColonne);

// Columns of `lignes` rows filled one after the other from track 0; the
// tracks past the last column are left out.
std::vector<PlacePiste> PistesEnColonnes(int nombrePistes, int lignes, int colonnes);
