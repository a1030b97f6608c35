#pragma once
// The paper-model editor: the window in which the user chooses, adds,
// changes and deletes the paper models of the current jacket kind and sees
// the chosen one to scale on an A4 sheet. Function-bar element 6 shows it
// modally; it is borderless, above every window, dragged by its title band,
// and fades out in ten steps when it closes.
//
// The jacket kind is read once when the window loads. The model list shows
// the kind's built-in models (from the settings) and then the user's models
// (table Modele, in ascending Num). Choosing a model fills the value lists
// and makes it the kind's current model ("NomBoite" + box name / "NModele"
// and "Modele"); choosing a value redraws the preview and stores nothing:
// only the add and modify actions store a user model. Built-in models can be
// chosen, never changed or deleted.
//
// Every choice set from code runs the same handling as the user's choice
// (ListeDeroulante), as the loading relies on to show the saved model.

#include "model/AccesBase.h"

#include "core/DialogChrome.h"

#include <array>

class BorderedLabel;
class LabelControl;
class LineControl;
class ListeDeroulante;
class QGroupBox;
class QLabel;
class QLineEdit;
class QFrame;
class SSPanel;
class ShapeControl;
class vaVavode;

// The store's action (GererModele of model/AccesBase.h), mirrored on liste
// (which may be null) without running its handling when it succeeds: "A"
// appends the name, "M" renames the selected entry, "D" removes it.
ResultatModele GererModele(ModelePapier &modele, int num, const QString &chemin, const QString &action,
                           QString &numType, ListeDeroulante *liste);

// Appends the names of the kind's user models to liste in ascending Num, then
// selects the saved "NModele" of the box's section when it is an index of the
// list (the selection runs the list's handling; anything else selects nothing).
// The saved selection is applied also when the models could not be read.
ResultatModele RemplirListeModeles(const QString &chemin, ListeDeroulante *liste, const QString &numType,
                                   const QString &boxName);

class FrmPapier : public DialogChrome {
    Q_OBJECT
public:
    // Loads the window for the current jacket kind and shows it modally;
    // returns once it has closed.
    static void AfficherModal();
    // Loads the window without showing it (tests); it lives until closed.
    static FrmPapier *Charger();
    // The loaded window, or nullptr.
    static FrmPapier *courant();

    int jaquette() const { return m_kind; }
    QString titre() const;

    // Fills a value list: for every whole centimetre from first while not
    // above last, the twenty entries ",00" to ",95" ("14,00" ... "21,95").
    static void RemplirListeValeurs(ListeDeroulante *liste, double last, double first);

    // Model choice (position in ListeP), actions and edit state.
    void ListeP_Click(int position);
    void ActionModele(const QString &code);
    void ModeSaisie();
    // The add-button check against the listed names.
    void Txt_Saisie_Change();

    // Previews; an empty or non-numeric text changes nothing.
    void DessinerBoitier(const QString &hauteur, const QString &largeur, const QString &tranche);
    void DessinerCercle(const QString &g1, const QString &h1, const QString &g2, const QString &h2);
    void DessinerCadreCd(const QString &g1, const QString &h1, const QString &g2, const QString &h2);
    void AjusterApercu(const QString &tranche);

    // Closing (OK and picClose): fade, main window shown, unload.
    void OK_Click();
    void picClose_Click() override;

    // Number of ModeSaisie runs (tests see where it ran).
    int modeSaisieAppels() const { return m_modeSaisieAppels; }

    // Controls, by their design names.
    vaVavode *OK = nullptr;
    SSPanel *TitrePhoto = nullptr;
    SSPanel *DVD = nullptr;
    LabelControl *FormatA4 = nullptr;
    SSPanel *Pan_DVD = nullptr;
    ShapeControl *Shape = nullptr;
    ShapeControl *CentreDVD = nullptr;
    std::array<ShapeControl *, 2> CadreCd{};
    std::array<ShapeControl *, 2> CadreCD_Bis{};
    std::array<ShapeControl *, 2> Cercle{};
    std::array<BorderedLabel *, 3> L{};
    std::array<LineControl *, 7> Line2{};
    std::array<SSPanel *, 4> LCercle{};
    std::array<BorderedLabel *, 4> LCC{};
    std::array<QGroupBox *, 4> SSFrame{};
    std::array<QLabel *, 7> LL{};
    ListeDeroulante *ListeP = nullptr;
    ListeDeroulante *LstH = nullptr;
    ListeDeroulante *LstL = nullptr;
    ListeDeroulante *LstLT = nullptr;
    ListeDeroulante *ListeX1 = nullptr;
    ListeDeroulante *ListeY1 = nullptr;
    ListeDeroulante *ListeX2 = nullptr;
    ListeDeroulante *ListeY2 = nullptr;
    ListeDeroulante *LstTrancheCD = nullptr;
    QFrame *PanModif = nullptr;
    QLineEdit *Txt_Saisie = nullptr;
    vaVavode *BtnAjout = nullptr;
    vaVavode *BtnSuppr = nullptr;
    vaVavode *BtnModif = nullptr;

protected:
    void dechargement() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    ~FrmPapier() override;

private:
    friend class DialogChrome; // chargerUnique makes and loads the one window
    FrmPapier();
    void creerControles();
    void Form_Load();
    void ListerModelesBoite();
    // Value handling of the lists.
    void positionChoisie(ListeDeroulante *liste);
    void dimensionChoisie(ListeDeroulante *liste);
    void trancheCdChoisie();
    void relierValeur(ListeDeroulante *liste);
    void chargerValeurs(const ModelePapier &m);
    void couleurNom(bool rouge);
    // The name is red while it can be stored: the add button usable or a
    // user model chosen; white otherwise.
    void colorerNom();
    // Shows a failure of the model store once, through the question dialog.
    void signalerEchec(const ResultatModele &r);

    int m_kind = 0;
    QString m_boite;
    int m_nbUsine = 0;
    double m_hauteurTranche = 0;
    double m_hauteurDos = 0;
    int m_modeSaisieAppels = 0;
};

// The name as it is stored: the first letter of every word upper case, the
// others lower case, then trimmed ("  mon papier " gives "Mon Papier").
QString NomModeleStocke(const QString &saisi);
