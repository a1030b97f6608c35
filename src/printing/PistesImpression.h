#pragma once
// The three cells of a printed track row (number "000", title, duration),
// drawn into a scratch picture in pixel scale with the track font set: one
// line each, from the cell's top-left corner, cut at the cell's edges, with
// no text background; a title too long for its cell ends in "…" as on the
// page. Written once for the booklet and the box jackets' track lists.

#include "model/EmpilementPistes.h"

#include <QString>

class ScratchPicture;

// Track index i (printed as i + 1, "000"), its title and duration (empty for
// none), at row top `haut` in column `colonne` of `colonnes`.
void DessinerCellulesPiste(ScratchPicture &picture, int i, const QString &titre, const QString &duree,
                           double haut, int colonne, int colonnes);

// Track columns of a track list: the first and those the layout allows
// beyond it (colonnesPermises of section "Dispo" + box name), as the editor
// pages stack their rows.
int ColonnesPistesImpression(const QString &boite);

// Where the tracks of a box jacket's track list go: as the kind's page stacks
// them, in the track block the layout gives the page for the box's settings
// (HauteurBlocPistes) with rows of the page's height, in
// ColonnesPistesImpression(boite) columns. A kind without a box page puts
// every track in one column.
EmpilementPistes PistesImpression(int kind, const QString &boite, int nombrePistes);

// The album information block: year, duration and genre labels (font set
// Lib) at x = 10, 110 and 210 pixels, y = 10, their values (Infos) 20 pixels
// lower, one line each, cut at SW - 20. The picture is switched to pixels and
// sized largeur x hauteur twips; haut comes back as 10.
void DessinerInfosClassic(ScratchPicture &picture, double largeur, double hauteur, double gauche,
                          double &haut, const QString &style);

// The numbered track list of the box being printed (NomBoiteCourante), the
// tracks in the columns and rows of PistesImpression, over what the picture
// holds. The rows of the first column share the picture's height; style
// "Classic", "ClassicInfo", "ClassicInfo2" or "CD" sets where they start.
void DessinerPistes(ScratchPicture &picture, double X, double Y, double largeur, double hauteur,
                    double gauche, double haut, const QString &style);
