#pragma once
// The current album record shown on a box editor page (CD, DVD, slim): the
// three information values and the track rows, stacked in columns that fit
// the track block. Written once for the three box pages; each page's
// ChargerInfos passes its own cells, its rows, its track block and its box
// name.

#include "LignesPistes.h"

#include <array>

// FicheAlbum -> the page: unloads the rows beyond row 0, sets the captions of
// the information values (fields 1, 2, 3), splits the titles (field 4) and
// durations (field 5), sets NbPistes and builds the rows. The progress of the
// rows shows when this box's page is on screen, or when no box page is.
void AfficherFicheAlbum(const std::array<SSRibbon *, 3> &Infor, LignesPistes &lignes, const TwipsControl &Info2,
                        const QString &boxName);

// Whether building the rows of that box shows its progress.
bool progressionPistesVisible(const QString &boxName);
