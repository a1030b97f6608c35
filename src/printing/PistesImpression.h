#pragma once
// The three cells of a printed track row (number "000", title, duration),
// drawn into a scratch picture in pixel scale with the track font set: one
// line each, from the cell's top-left corner, cut at the cell's edges, with
// no text background; a title too long for its cell ends in "…" as on the
// page. Written once for the booklet and the box jackets' track lists.

#include <QString>

class ScratchPicture;

// Track index i (printed as i + 1, "000"), its title and duration (empty for
// none), at row top `haut` in column `colonne` of `colonnes`.
void DessinerCellulesPiste(ScratchPicture &picture, int i, const QString &titre, const QString &duree,
                           double haut, int colonne, int colonnes);

// Track columns of a box's track list: 1, or "Options4" + 1 when "1PhotoG"
// reads -1 (section "Dispo" + box name), as the editor pages read them.
int ColonnesPistesImpression(const QString &boite);

// Rows per column of the kind's track list for this print: the kind's page
// answers (its NombrePistes, laid out first when it was never shown) and the
// answer goes into LignesParPage; with no page for the kind, every one of the
// album's tracks in one column. At least 1.
int LignesParColonneImpression(int kind);

// The album information block: year, duration and genre labels (font set
// Lib) at x = 10, 110 and 210 pixels, y = 10, their values (Infos) 20 pixels
// lower, one line each, cut at SW - 20. The picture is switched to pixels and
// sized largeur x hauteur twips; haut comes back as 10.
void DessinerInfosClassic(ScratchPicture &picture, double largeur, double hauteur, double gauche,
                          double &haut, const QString &style);

// The numbered track list of the box being printed (NomBoiteCourante) in one
// to three columns, over what the picture holds; style "Classic",
// "ClassicInfo", "ClassicInfo2" or "CD" sets where the rows start.
void DessinerPistes(ScratchPicture &picture, double X, double Y, double largeur, double hauteur,
                    double gauche, double haut, const QString &style);
