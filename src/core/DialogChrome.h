#pragma once
// The window pieces the program's borderless dialogs share: the title band
// (dragged to move the window) with the program's logo and a close button,
// the frame drawn around the window, the opening place (stored in a settings
// section as "Left" / "Top", else centred on the screen), and the close: a
// fade-out, the main window shown again, the position written, the modal loop
// ended and the dialog deleted.
//
// A dialog derives from it, gives its pieces' places (twips) to the
// constructor and calls the steps from its own load and close handlers, in
// the order its design asks. What Escape and a close request by the window
// system do is chosen per dialog: most go the way of the close button; one
// writes only its position; the list dialogs of the disc lookup keep the
// plain dialog behaviour.

#include "platform/Twips.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <utility>

class QLabel;
class TitleBand;
class vaVavode;

class DialogChrome : public QDialog {
    Q_OBJECT
public:
    TitleBand *Titre = nullptr;
    QLabel *MonLogo = nullptr;
    vaVavode *picClose = nullptr;

    // What the close button does.
    virtual void picClose_Click() = 0;

    // True once the dialog has begun to close (its handlers then do nothing).
    bool enFermeture() const { return m_ferme; }

protected:
    // What a close request by the window system does.
    enum class FermetureSysteme {
        CommeBoutonFermer, // runs the close button's handler
        PositionSeule,     // writes the position and closes, no fade, nothing else
        Standard,          // the plain dialog close
    };
    // What Escape does.
    enum class Echap {
        CommeBoutonFermer, // runs the close button's handler
        Rien,              // nothing: the dialog has no cancel
        Standard,          // the plain dialog's reject
    };
    struct Pieces {
        QString nom;        // object name of the dialog
        QSize taille;       // client area, twips
        platform::TwipsRect titre;  // title band
        platform::TwipsRect logo;   // the logo in the band; an empty size leaves the label its own
        platform::TwipsRect fermer; // the close button in the band
        bool auPremierPlan = false;
        bool deplacable = true;
        Echap echap = Echap::CommeBoutonFermer;
        FermetureSysteme systeme = FermetureSysteme::CommeBoutonFermer;
    };
    DialogChrome(const Pieces &pieces, QWidget *parent = nullptr);

    // The main window's icon and band picture, the logo at its place, the
    // window caption (the product's name), the band's caption and the close
    // button in the program's button style.
    void chargerBandeau(const QString &caption);
    // Opens where the section's "Left" / "Top" say, else centred.
    void placerFenetre(const QString &section);
    // The thin frame drawn around the whole window, above every control.
    void encadrer();
    // Writes "Left" / "Top" of the section given to placerFenetre (none: nothing).
    void sauverPosition() const;

    // The close by the dialog's own buttons: fades out in steps of pas from
    // 250 (0: no fade), runs apresFondu, shows the main window, writes the
    // position when asked, runs dechargement, ends the modal loop with
    // result and deletes the dialog later. Nothing after the fade when the
    // dialog went away during it.
    void fermer(int pas, int result = QDialog::Accepted, bool sauver = true);
    // After the fade, before the main window shows.
    virtual void apresFondu() {}
    // Just before the modal loop ends (the dialogs forget their instance here).
    virtual void dechargement() {}

    // Marks the dialog as closing without closing it (a dialog unloaded in
    // place of a fresh one).
    void marquerFermeture() { m_ferme = true; }

    // The load of a dialog of which one window exists at a time: a window
    // still there (closing or not) is unloaded in place of the fresh one
    // (marked closing, hidden, deleted later, its dechargement not run); the
    // fresh one is made, kept in instance and loaded (its Form_Load). The
    // dialog forgets instance itself, in dechargement and its destructor.
    // A dialog that keeps its constructor and Form_Load private names
    // DialogChrome its friend.
    template <class Dialog>
    static Dialog *chargerUnique(Dialog *&instance)
    {
        if (Dialog *ancien = std::exchange(instance, nullptr)) {
            static_cast<DialogChrome *>(ancien)->marquerFermeture();
            ancien->hide();
            ancien->deleteLater();
        }
        instance = new Dialog;
        instance->Form_Load();
        return instance;
    }
    // Loads the one window (chargerUnique) and runs it modally, unless it
    // went away while loading.
    template <class Dialog>
    static void afficherUnique(Dialog *&instance)
    {
        if (QPointer<Dialog> dialog = chargerUnique(instance))
            dialog->exec();
    }

    void reject() override;
    void closeEvent(class QCloseEvent *event) override;

private:
    Pieces m_pieces;
    QString m_section;
    bool m_ferme = false;
};
