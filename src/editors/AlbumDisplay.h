#pragma once
// The current album record shown on a box editor page (CD, DVD, slim): the
// three information values and one row of three cells (number, title,
// duration) per track, stacked in columns that fit the track block. Written
// once for the three box pages; each page's ChargerInfos passes its own cells,
// its track block and its box name.

#include "TwipsControls.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class XP_ProgressBar;

// The progress frame (CadreBP) and bar (BP) that the row building shows while
// it runs. Without one handed over here, the main window's own CadreBP and BP
// are used once the main window exists; without either, the rows are built
// without progress.
void setBarreProgressionPistes(QWidget *cadreBP, XP_ProgressBar *BP);

// Called for each cell created for a new row (the page connects its clicks).
using PreparerCellule = std::function<void(SSRibbon *cell)>;

// Splits a "@@"-joined list; an empty text gives an empty list.
QStringList separerListe(const QString &text);

// FicheAlbum -> the page: unloads the rows beyond row 0, sets the captions of
// the information values (fields 1, 2, 3), splits the titles (field 4) and
// durations (field 5), sets NbPistes and builds the rows.
void AfficherFicheAlbum(const std::array<SSRibbon *, 3> &Infor, QVector<SSRibbon *> &NumPiste,
                        QVector<SSRibbon *> &Piste, QVector<SSRibbon *> &DureePiste,
                        SSPanel *Info2, const QString &boxName,
                        const PreparerCellule &preparer = {});

// Builds rows 0..n from the two lists (n: the last title index). Rows beyond
// the columns that the layout allows are hidden. A title without a duration
// gets an empty duration.
void RemplirPistes(int n, QVector<SSRibbon *> &NumPiste, QVector<SSRibbon *> &Piste,
                   QVector<SSRibbon *> &DureePiste, const QStringList &titres,
                   const QStringList &durees, SSPanel *Info2, const QString &boxName,
                   const PreparerCellule &preparer = {});

// The allowed extra track columns of a box: "Options4", or 0 when "1PhotoG"
// reads as 0 (section "Dispo" + box name).
int colonnesPermises(const QString &boxName);

// Restacks rows 0..n into columns inside the track block (the box pages'
// ReafficherPistes). An n beyond the existing rows is clamped to them.
void RestackerPistes(int n, QVector<SSRibbon *> &NumPiste, QVector<SSRibbon *> &Piste,
                     QVector<SSRibbon *> &DureePiste, SSPanel *Info2, const QString &boxName);

// Index of the last row of the first column (the box pages' NombrePistes).
int DerniereLignePremiereColonne(const QVector<SSRibbon *> &Piste);

// A layout option of a box (section "Dispo" + box name) read as a number;
// nothing when the stored text holds no number.
std::optional<double> lireOptionDispo(const QString &boxName, const QString &key,
                                      const QString &defaultValue);
