#pragma once
// The record list: every album record file of the folder movies, one entry
// per file ("Nuits blanches.audio"), sorted by name without regard to case.
// OK (or a double click) opens the chosen record on every page and closes the
// list; the delete button removes the chosen record file after a question.
//
// The function bar's records element shows it modally (AfficherModal).
// One list exists at a time: each showing loads a fresh one (Form_Load),
// which unloads when it closes. Its position is kept in the settings section
// "Fiches" ("Left", "Top"), the record opened last under "Fiche".
//
// Rules beyond the plain ones:
// - with no entry selected, OK opens nothing (nothing refreshed, nothing
//   enabled, the photos-changed flags kept) but still closes the list, and
//   the delete button does nothing;
// - a record file that can no longer be read is not reported as opened: the
//   user is told, its entry is taken off and the list stays open;
// - a record file that cannot be deleted keeps its entry and the user reads
//   why; one already gone is simply taken off the list.
// Positions and sizes are twips (15 per pixel).

#include "core/DialogChrome.h"

#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class vaVavode;

// The entries of the record list found in a folder: the names of its regular
// files ending in ".audio" (exact case), sorted without regard to case.
QStringList ListerFichesAudio(const QString &dossier);

// The record name of a list entry: the entry without its last ".audio".
QString NomDeFiche(const QString &entree);

class FrmFiches : public DialogChrome {
    Q_OBJECT
public:
    // Client area.
    static constexpr int kLargeur = 5400;
    static constexpr int kHauteur = 5505;

    // The list loaded now, or nullptr.
    static FrmFiches *instance();
    // Creates and loads a fresh list (one still loaded is unloaded first). It
    // is not shown.
    static FrmFiches *Charger();
    // Loads the list, shows it modally and returns once it has unloaded.
    static void AfficherModal();

    // Fills the list from the folder movies.
    void RemplirListeFiches();

    // ---- Handlers ----------------------------------------------------------
    void Lstfichiers_Click();
    void Lstfichiers_DblClick();
    void CmdDelete_Click();
    void OK_Click();
    void picClose_Click() override;

    // The selected entry, or empty when none is selected.
    QString entreeChoisie() const;

    // ---- Controls ----------------------------------------------------------
    QFrame *TitrePhoto = nullptr;
    QLabel *TitrePhotoCaption = nullptr;
    QListWidget *Lstfichiers = nullptr;
    vaVavode *OK = nullptr;
    vaVavode *CmdDelete = nullptr;

protected:
    void dechargement() override;

private:
    friend class DialogChrome; // chargerUnique makes and loads the one window
    FrmFiches();
    ~FrmFiches() override;
    void creerControles();
    void Form_Load();
    // Fades out, shows the main window and unloads.
    void Fermer();
    // Takes the entry off the list and leaves no entry selected.
    void retirerEntree(const QString &entree);
};
