#pragma once
// Pure placements of the print primitives, computed without a printer or a
// picture so that tests check them by tables.

#include "model/LayoutSettings.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>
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

// ---- The box jackets' pieces ------------------------------------------------------------
// One step of a piece's composition, in the order the steps run. Each step
// gives the picture its own height and width (twips) and draws over what the
// picture holds, so an earlier step's drawing stays at its place from the
// top-left corner when a later one resizes the picture. gauche and haut are
// the picture's place on its scratch window, which some photo codes use.
struct EtapeComposition {
    enum class Genre { Infos, Pistes, Photo, Bandeau };
    Genre genre = Genre::Photo;
    double hauteur = 0;
    double largeur = 0;
    double gauche = 0;
    double haut = 0;
    QString style;          // Infos, Pistes: the text block's style
    int champ = -1;         // Photo, Bandeau: the album field naming the photo
    QString codeVertical;   // Photo; Bandeau: the band's position code
    QString codeHorizontal; // Photo
    double zoom = 0;        // Photo
    int index = 0;          // Bandeau: 1 or 2, the photo of the pair
    bool operator==(const EtapeComposition &) const = default;
};

// A back card or cover back: its steps, and how far below its place on the
// sheet the composed picture is painted (10 twips, 0 for the track list alone).
struct PlanDos {
    std::vector<EtapeComposition> etapes;
    double decalage = 10;
};

// The CD inlay's middle part (between the spines), L long and H high with
// spines T wide: the track list alone ("1PhotoG" -1), or an upper block
// (information, or one or two photos of fields 10 and 11 in the top third)
// and a lower block (track list, or photos of fields 12 and 15; a single one
// L - T wide, reaching into the right spine's place).
PlanDos PlanDosCd(const OptionsDispo &dispo, double L, double H, double T);

// The DVD and slim covers' back, W wide and H high, by the same options; the
// upper photos are H \ 3.45 high, the lower ones H \ 1.04. Once the
// information block has run, the tops of the later text blocks and the lefts
// of the later photos are 10 instead of 30.
PlanDos PlanDosBoite(const OptionsDispo &dispo, double W, double H);

// The sides a front's photos are given: the full and half height, the height
// of the wide lower photo when three photos put it at the bottom, the full
// and half width.
struct MesuresFace {
    double hauteur = 0;
    double demiHauteur = 0;
    double hauteurBasse = 0;
    double largeur = 0;
    double demiLargeur = 0;
};
// The front's photos: "Options3" compared as text with "0" (field 9 alone)
// to "3" (fields 9, 16, 17, 18 in the quarters); with "2" the wide photo at
// the top when "Options3_Haut" reads 0 or no number, else at the bottom. Any
// other text gives no step.
std::vector<EtapeComposition> PlanFace(const QString &options3, const OptionDispo &options3Haut,
                                       const MesuresFace &mesures);

// Where the CD inlay's pieces go on the sheet (twips), from the page origin
// and the model's positions: X1, Y1 the front cover's corner, X2, Y2 the
// back card's, T the spine; L x H the back card (15.10 x 11.75 cm), C the
// front's side (12.00 cm).
struct GeometrieCd {
    double L = 0, H = 0, T = 0, C = 0;
    QRectF dos;          // the back card (its outline)
    QPointF milieu;      // the middle part's corner, 10 twips below the card's top
    double largeurMilieu = 0; // L - 2T
    QPointF trancheGauche, trancheDroite; // the spine strips' corners
    QSizeF tranche;      // a spine strip as printed: T + 25 wide, H high
    QRectF face;         // the front cover
};
GeometrieCd CalculerGeometrieCd(double origineX, double origineY, double X1, double Y1, double X2, double Y2,
                                double T, double L, double H, double C);

// Where the DVD and slim covers' pieces go on the sheet (twips): the cover of
// height H, opened width L and spine T turned a quarter turn clockwise, its
// opened width running down the page from the back to the front.
struct GeometrieCouverture {
    double H = 0, L = 0, T = 0;
    double W = 0;           // (L - T) \ 2: the back's and the front's width
    QRectF couverture;      // the whole cover
    QPointF dos;            // the back's region corner
    QRectF tranche;         // the spine band
    QPointF face;           // the front's region corner
    bool titre = false;     // a spine title picture fits (T - 40 and H - 20 above 0)
    double hauteurTitre = 0; // T - 40
    double largeurTitre = 0; // H - 10, as given to the spine text (the picture is 10 narrower)
    // The spine photo before its turn: T wide, 0.9 T H / (L / 2 - T) high;
    // nothing when that height is not a positive finite number.
    std::optional<QSizeF> petitePhoto;
    // Where the turned spine photo is painted: its right edge on the title
    // picture's (H - 20 from the band's left), at the band's top.
    QPointF placePetitePhoto;

    // The back and front have a width: the cover can be printed.
    bool valide() const { return W > 0; }
};
GeometrieCouverture CalculerGeometrieCouverture(double origineX, double origineY, double H, double L, double T);

// The spine photo as the held cover shows it, the spine upright with its top
// end up: the rectangle the turned picture covers (placePetitePhoto, the
// picture's background included), in the spine band's own coordinates (T
// across, H along, from the top end down). It spans the band's width, and
// runs from 20 twips below the top end down the picture's length (the
// height of petitePhoto). Nothing when the cover has no spine photo; whether
// the print places one is the print's (a photo it cannot read gets none).
std::optional<QRectF> PhotoTrancheTenue(const GeometrieCouverture &g);

// Where a photo of pw x ph goes in the spine photo's picture of w x h, as the
// print composes it (codes "H" / "G", zoom 1, fitted): as large as the picture
// allows, centred; an empty rectangle when the photo has no size.
QRectF PhotoDansTranche(double w, double h, double pw, double ph);
