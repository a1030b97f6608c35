#pragma once
// The track rows of a jacket page: one row of three cells (number NumPiste,
// title Piste, duration DureePiste) per track, made like row 0 (the page's
// design row, never removed), filled from the album record and stacked in
// columns inside the track block by the stacking printing uses too
// (model/EmpilementPistes.h). The CD, DVD and slim pages stack them in the
// columns the layout allows; the booklet stacks them over the two pages of
// its spreads.

#include "model/EmpilementPistes.h"
#include "widgets/TwipsControls.h"

#include <QStringList>
#include <QVector>

#include <functional>

class LignesPistes {
public:
    // Called for each cell made for a new row (the page connects its clicks).
    using PreparerCellule = std::function<void(SSRibbon *cell)>;

    // The design row 0: its three cells, all in one container.
    void setModele(SSRibbon *num, SSRibbon *titre, SSRibbon *duree, PreparerCellule preparer = {});
    // The pages' design row 0, made in `conteneur` at `haut` twips: number
    // 615, title 3975 and duration 735 twips wide (centred), all
    // kHauteurLignePiste high, Verdana 8.25.
    void creerModele(QWidget *conteneur, double haut, PreparerCellule preparer = {});

    QVector<SSRibbon *> NumPiste;
    QVector<SSRibbon *> Piste;
    QVector<SSRibbon *> DureePiste;

    int nombreLignes() const { return int(NumPiste.size()); }

    // Removes every row beyond row 0. A click handler of one of them may
    // still be running (it opened the dialog that reloads the page), so the
    // cells go away once control is back in the event loop.
    void Vider();
    // Makes row i (and every missing row before it) like row 0, hidden.
    void AssurerLigne(int i);

    // Builds rows 0..n from the two lists (n: the last title index) and
    // stacks them in the track block `bloc` in as many columns as the box
    // allows (1 + colonnesPermises); rows beyond those are hidden. A title
    // without a duration gets an empty duration. While it runs the shell
    // shows the progress of the rows when `montrerProgression` is true.
    void RemplirPistes(int n, const QStringList &titres, const QStringList &durees, const TwipsControl &bloc,
                       int colonnesPermises, bool montrerProgression);

    // Restacks rows 0..n into columns inside the block (the box pages'
    // ReafficherPistes). An n beyond the existing rows is clamped to them.
    // With `depuisLigne0` every row is hidden first and only n < 0 (no
    // track) leaves them so: n = 0 places and shows row 0. Without it rows
    // from 1 are hidden and n of 0 or less leaves row 0 as it was.
    void RestackerPistes(int n, const TwipsControl &bloc, int colonnesPermises, bool depuisLigne0 = false);

    // Index of the last row of the first column (the pages' NombrePistes).
    int DerniereLignePremiereColonne() const;

    // Gives every title cell the width left in a column of that width, when
    // that width is not negative.
    void largeurColonne(double colonne);

    // Pointer and text style of every cell.
    void appliquerStyle(const class PoliceStyle &style, Qt::CursorShape pointeur);

    // Places row i's three cells at that top, and from `gauche` left to right.
    void placerHaut(int i, double top);
    void placerGauche(int i, double gauche);
    void montrerLigne(int i, bool visible);

    // The height of a row (row 0's; every row is made like it), 0 without rows.
    double hauteurLigne() const;

private:
    // Places and shows the rows the stacking puts in the block's columns,
    // from the block's left, one column pitch apart.
    void empiler(const EmpilementPistes &empilement);

    PreparerCellule m_preparer;
    bool m_remplissage = false; // guards RemplirPistes against re-entry
};
