#pragma once
// Opening an album record: the record file is read into FicheAlbum
// (ChargerFiche, beside the writer in model/FichierFiche.h) and shown on
// every jacket page.

#include "model/FichierFiche.h"

#include <QString>

// Loads the record (ChargerFiche), then makes the DVD, slim, CD and disc
// label pages reload (ChargerInfos), shows the booklet's first page
// (DebutLivret and DebutLivretAffiche set to 0, then its ChargerInfos), and
// enables the function-bar buttons 3 (save) and 4 (print). When the record
// could not be read nothing is refreshed or enabled, and the answer is false.
bool OuvrirFiche(const QString &nom);
