#pragma once
// The three cells of a printed track row (number "000", title, duration),
// drawn into a scratch picture in pixel scale with the track font set: one
// line each, from the cell's top-left corner, cut at the cell's edges, with
// no text background. Written once for the booklet and the box jackets'
// track lists.

#include <QString>

class ScratchPicture;

// Track index i (printed as i + 1, "000"), its title and duration (empty for
// none), at row top `haut` in column `colonne` of `colonnes`.
void DessinerCellulesPiste(ScratchPicture &picture, int i, const QString &titre, const QString &duree,
                           double haut, int colonne, int colonnes);
