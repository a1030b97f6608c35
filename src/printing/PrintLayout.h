#pragma once
// Pure placements of the print primitives, computed without a printer or a
// picture so that tests check them by tables.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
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
