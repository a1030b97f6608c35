/*
 * Keeps three parallel vectors of cells (number, title, duration) whose index 0 is the design row
 * that later rows copy. setModele or creerModele must run first. After that, AssurerLigne grows
 * all three vectors together. RemplirPistes captions rows 0..n and passes the stacking from
 * EmpilerPistesDansBloc to empiler, which places each row with placerHaut and placerGauche and
 * shows it. Vider deletes every row after row 0, and RestackerPistes places the existing rows
 * again without changing their captions. The preparer given with the design row is kept and run on
 * each later copy.
 */
#include "LignesPistes.h"

#include "JacketPage.h"
#include "core/FontSets.h"
#include "core/Shell.h"
#include "platform/ValueRules.h"

#include <algorithm>

namespace {
// Twips between neighbouring cells of a row; also the left margin of each column.
constexpr double kEcartCellules = 10;

// Makes a hidden cell in the model's parent with the model's look and index k, then passes it to
// the preparer so its clicks are connected like the design row's.
SSRibbon *copierCellule(SSRibbon *modele, int index, const LignesPistes::PreparerCellule &preparer)
{
    auto *cell = new SSRibbon(modele->parentWidget(), modele->look());
    cell->copyLookFrom(*modele);
    cell->setIndex(index);
    // Stays hidden until empiler gives it a place in a column.
    cell->setVisible(false);
    if (preparer)
        preparer(cell);
    return cell;
}
} // namespace

void LignesPistes::setModele(SSRibbon *num, SSRibbon *titre, SSRibbon *duree, PreparerCellule preparer)
{
    // Each vector restarts with just its design cell as row 0.
    NumPiste = {num};
    Piste = {titre};
    DureePiste = {duree};
    m_preparer = std::move(preparer);
    // The design cells also get index 0 and go through the preparer, so row 0 reacts like its
    // copies.
    for (SSRibbon *cell : {num, titre, duree}) {
        cell->setIndex(0);
        if (m_preparer)
            m_preparer(cell);
    }
}

void LignesPistes::creerModele(QWidget *conteneur, double haut, PreparerCellule preparer)
{
    // All three model cells share the container, the top and the track-row height; only the left
    // edge and the width differ.
    const auto cellule = [conteneur, haut](double gauche, double largeur) {
        auto *cell = new SSRibbon(conteneur);
        cell->setBounds(gauche, haut, largeur, kHauteurLignePiste);
        cell->setFont(policeVerdana(8.25));
        return cell;
    };
    // Left edges 0, 720 and 4800 leave gaps of 105 twips: 720 − 615 after the number, and 4800 −
    // 4695 after the title.
    SSRibbon *num = cellule(0, 615);
    SSRibbon *titre = cellule(720, 3975);
    SSRibbon *duree = cellule(4800, 735);
    duree->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setModele(num, titre, duree, std::move(preparer));
}

void LignesPistes::Vider()
{
    // Row 0 of each vector stays, since it is the design that new rows copy.
    for (QVector<SSRibbon *> *arr : {&Piste, &DureePiste, &NumPiste}) {
        while (arr->size() > 1) {
            SSRibbon *cell = arr->takeLast();
            // The cell is hidden at once; deleteLater leaves its deletion to the event loop.
            cell->hide();
            cell->deleteLater();
        }
    }
}

void LignesPistes::AssurerLigne(int i)
{
    // Without a design row there is nothing to copy, so no row is made.
    if (NumPiste.isEmpty() || Piste.isEmpty() || DureePiste.isEmpty())
        return;
    // Grows the three vectors in step: with only row 0 and i = 3, rows 1, 2 and 3 are made with
    // indexes 1 to 3.
    while (NumPiste.size() <= i) {
        const int k = int(NumPiste.size());
        NumPiste.append(copierCellule(NumPiste[0], k, m_preparer));
        Piste.append(copierCellule(Piste[0], k, m_preparer));
        DureePiste.append(copierCellule(DureePiste[0], k, m_preparer));
    }
}

void LignesPistes::placerHaut(int i, double top)
{
    NumPiste[i]->setTop(top);
    Piste[i]->setTop(top);
    DureePiste[i]->setTop(top);
}

void LignesPistes::placerGauche(int i, double gauche)
{
    // The title starts 10 twips after the number's right edge and the duration 10 after the
    // title's, so a width set by largeurColonne moves the duration cell along.
    SSRibbon *num = NumPiste[i], *titre = Piste[i], *duree = DureePiste[i];
    num->setLeft(gauche);
    titre->setLeft(num->Left() + num->Width() + kEcartCellules);
    duree->setLeft(titre->Left() + titre->Width() + kEcartCellules);
}

void LignesPistes::montrerLigne(int i, bool visible)
{
    NumPiste[i]->setVisible(visible);
    Piste[i]->setVisible(visible);
    DureePiste[i]->setVisible(visible);
}

double LignesPistes::hauteurLigne() const
{
    return NumPiste.isEmpty() ? 0 : NumPiste[0]->Height();
}

void LignesPistes::empiler(const EmpilementPistes &empilement)
{
    const double h = hauteurLigne();
    for (const PlacePiste &p : empilement.places) {
        // The top comes from the row's line within its column and the row height h.
        placerHaut(p.piste, HautLignePiste(p.ligne, h));
        // A column is as wide as row 0's cells reach; row 0 is placed first.
        const double pas = DureePiste[0]->Left() + DureePiste[0]->Width();
        // Column c starts c pitches from the left plus the margin: if row 0's duration cell ends
        // at 5500, column 1 starts at 5510.
        placerGauche(p.piste, p.colonne * pas + kEcartCellules);
        montrerLigne(p.piste, true);
    }
}

void LignesPistes::RemplirPistes(int n, const QStringList &titres, const QStringList &durees,
                                 const TwipsControl &bloc, int colonnesPermises, bool montrerProgression)
{
    // A negative n, a missing design row, or a call made while a fill is already running does
    // nothing.
    if (n < 0 || NumPiste.isEmpty() || Piste.isEmpty() || DureePiste.isEmpty() || m_remplissage)
        return;
    m_remplissage = true;
    // The last index never goes beyond the titles there are.
    n = std::min<int>(n, int(titres.size()) - 1);

    // Every row except 0 is hidden first, so rows left from a longer album stay out of sight.
    for (int i = nombreLignes() - 1; i >= 1; --i)
        montrerLigne(i, false);
    // The progress is painted at once; no pending events run while the rows
    // are rebuilt, so no click can reach half-built rows.
    if (montrerProgression)
        shell().beginProgress(n);
    for (int i = 0; i <= n; ++i) {
        if (montrerProgression)
            shell().stepProgress(i);
        AssurerLigne(i);
        // Numbers are written on three digits counting from 1: row 0 shows 001 and row 11 shows
        // 012.
        NumPiste[i]->setCaption(platform::vb::format(i + 1, QStringLiteral("000")));
        // value() gives an empty string past a list's end; this is what gives a title without a
        // duration an empty duration.
        Piste[i]->setCaption(titres.value(i));
        Piste[i]->setToolTip(titres.value(i));
        DureePiste[i]->setCaption(durees.value(i));
    }
    // The stacking gets the row count, the block height, the row height, and one more column than
    // colonnesPermises.
    empiler(EmpilerPistesDansBloc(n + 1, bloc.Height(), hauteurLigne(), colonnesPermises + 1));
    if (montrerProgression)
        shell().endProgress();
    m_remplissage = false;
}

void LignesPistes::RestackerPistes(int n, const TwipsControl &bloc, int colonnesPermises, bool depuisLigne0)
{
    // Only rows present in all three vectors are handled.
    const int lignes = int(std::min({NumPiste.size(), Piste.size(), DureePiste.size()}));
    for (int i = depuisLigne0 ? 0 : 1; i < lignes; ++i)
        montrerLigne(i, false);
    // Returns after the hiding: without depuisLigne0, an n of 0 keeps row 0 where it was and as it
    // was.
    if ((depuisLigne0 ? n < 0 : n <= 0) || lignes == 0)
        return;
    // With 5 rows and n = 9, rows 0 to 4 are restacked.
    n = std::min(n, lignes - 1);
    empiler(EmpilerPistesDansBloc(n + 1, bloc.Height(), hauteurLigne(), colonnesPermises + 1));
}

int LignesPistes::DerniereLignePremiereColonne() const
{
    int result = 0;
    // Walks down from row 0 and stops at the first hidden row, or at a row with row 0's top, which
    // begins the next column. With rows 0..6 in column 0 and row 7 level with row 0, the result is
    // 6.
    for (int i = 0; i < Piste.size(); ++i) {
        if (!Piste[i]->Visible())
            break;
        if (i > 0 && Piste[i]->Top() == Piste[0]->Top())
            break;
        result = i;
    }
    // Gives 0 when there are no rows or when only row 0 shows.
    return result;
}

void LignesPistes::largeurColonne(double colonne)
{
    for (int i = 0; i < NumPiste.size() && i < Piste.size() && i < DureePiste.size(); ++i) {
        // The title gets the column width less the number and duration widths and 30 twips of
        // gaps: a 5400 column with cells 615 and 735 wide leaves 4020.
        const double w = colonne - NumPiste[i]->Width() - DureePiste[i]->Width() - 30;
        // A negative width is refused: the cell keeps its width.
        if (w >= 0)
            Piste[i]->setWidth(w);
    }
}

void LignesPistes::appliquerStyle(const PoliceStyle &style, Qt::CursorShape pointeur)
{
    for (int i = 0; i < NumPiste.size(); ++i) {
        // value() gives null for an index that one vector lacks, and such cells are skipped.
        for (SSRibbon *cell : {NumPiste.value(i), Piste.value(i), DureePiste.value(i)}) {
            if (!cell)
                continue;
            cell->setCursor(pointeur);
            AppliquerPolice(cell, style);
        }
    }
}
