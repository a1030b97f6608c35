#pragma once
// The booklet page (jacket kind 5): the album's track list laid over two
// facing pages on either side of a fold band. A list longer than a spread
// (the two pages shown at once) goes on over further spreads, which two
// buttons step through while a caption shows "Page :" with the spread shown
// and the number of spreads. The rows stack on the two pages as every track
// list does (model/EmpilementPistes.h), one page a column. The page only
// displays; it keeps in DebutLivretAffiche the first track of the spread on
// screen, which printing reads. The rows a page holds come from the booklet's
// design (LignesParPageLivret), the same on screen and on paper.
// All positions and sizes are twips.

#include "JacketPage.h"
#include "LignesPistes.h"

#include <QStringList>
#include <QVector>

#include <array>

class vaVavode;

class Uc_Livret : public JacketPage {
    Q_OBJECT
public:
    explicit Uc_Livret(QWidget *parent = nullptr);
    ~Uc_Livret() override;

    // ---- Public operations.
    // Lays out the spread that begins at DebutLivret.
    void ChargerInfos() override;
    // Track font set, pointers and the background.
    void MiseEnPageInfos() override;
    // Index of the last row of the left page of the spread shown (0 when a
    // later spread is shown).
    int NombrePistes();
    // Title band and "Page :" captions.
    void Traduction() override;
    // How many track rows one booklet page holds (LignesParPageLivret: the
    // booklet's design, also when the whole list fits on one page).
    int LignesParPageAffichees() const;

    bool aMiseEnPageInfos() const override { return true; }

    // ---- Events (public so that the page can be driven as a user would).
    void NaviGauche_Click();
    void NaviDroit_Click();
    void NumPiste_Click(int Index);
    void Piste_Click(int Index);
    void DureePiste_Click(int Index);

    // Pieces of FicheAlbum fields 4 and 5, refreshed by CompterPages.
    QStringList TitresPistes;
    QStringList DureesPistes;

    // ---- Controls, in containment order (FondCentre, Titre and Image1 are
    // the page frame's).
    SSPanel *DVD = nullptr;
    SSPanel *Centre = nullptr;
    LignesPistes Pistes;
    QVector<SSRibbon *> &NumPiste = Pistes.NumPiste;
    QVector<SSRibbon *> &Piste = Pistes.Piste;
    QVector<SSRibbon *> &DureePiste = Pistes.DureePiste;
    vaVavode *NaviGauche = nullptr;
    vaVavode *NaviDroit = nullptr;
    LabelControl *Lib = nullptr;
    std::array<LabelControl *, 2> Page{};
    LabelControl *Label1 = nullptr;

protected:
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    void UserControl_Initialize();

    // Splits the track fields; n: index of the last track, m: rows per spread (n itself when the
    // whole list fits on the left page). Returns whether the whole list fits
    // on the left page.
    bool CompterPages(int &n, int &m);
    void EffacerFondBoitier();
    void AppliquerCouleurs();
    void connecterCellule(SSRibbon *cell);
};
