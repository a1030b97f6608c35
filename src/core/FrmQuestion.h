#pragma once
// The question dialog: every message and yes/no question of the program, and
// the quit question of the main window, go through it.
//
// Calling order: put the text into the dialog (setMessage; the first touch
// loads the dialog), set ModeQuestion to "I" (information), "R" (yes/no
// question) or "Q" (the quit question), call PreparerQuestion, show the
// dialog modally (AfficherModal), then read ModeQuestion: "O" is the positive
// answer. PoserQuestion and Informer do all of it in one call.
//
// Messages are shown one after the other. One asked while another is on
// screen (from a timer, or the writer's failure reporter, running in the
// dialog's event loop) waits, its caller with it, until the one on screen is
// answered, and is then shown in the order asked. Each caller reads its own
// answer in ModeQuestion when its call returns, whatever was asked and
// answered in the meantime. Once the quit question has ended the program, a
// message still waiting is not shown.
//
// "Non", the close button and a close by the window system leave ModeQuestion
// as the caller set it. "Oui" to the quit question saves the main window's
// state, deletes the scratch files and ends the program (SequenceQuitter).
//
// Tests answer the dialog without a person: through setQuestionAnswerer, or
// through the shared dialog seam (platform/DialogSeam.h), kind "question",
// request {text, mode}, answer true / "Oui" / "OK" (positive), false / "Non",
// "Fermer" (the close button), anything else (closed by the window system).
// They see the end of the program through setProgramEnder, without ending.

#include "platform/FileWriter.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QFrame;
struct DemandeQuestion;
class TitleBand;
class vaVavode;
class QWidget;

// The kind of the pending question ("I", "R", "Q"), or "O" after the
// positive answer to an information or a yes/no question.
extern QString ModeQuestion;

class FrmQuestion : public QDialog {
    Q_OBJECT
public:
    // The dialog, loaded (Form_Load) if it is not loaded.
    static FrmQuestion &instance();
    // True while the dialog is loaded.
    static bool estCharge();

    // The text of the message (the caption of Message), placeholders replaced.
    // A text too long for the design's box wraps (a word longer than a line
    // is broken) and the dialog grows to hold it, up to the screen's height.
    // A path on a line of its own is not wrapped as words are: the dialog
    // widens to show it on one line, up to the screen's width, and where it
    // is wider still it breaks after a "/" (couperMessage). A dialog grown
    // past the screen's edge moves onto it for this message only: the next
    // one, and the position stored on closing, keep the dialog's own place.
    void setMessage(const QString &texte);
    QString texteMessage() const;
    // The lines Message shows, as wrapped at its width.
    QStringList lignesAffichees() const;

    // Arranges icon and buttons for ModeQuestion.
    void PreparerQuestion();

    // Shows the dialog modally; returns once it has unloaded (or once the
    // program has been ended by the quit question). While another message is
    // on screen, this one waits for its turn first.
    void AfficherModal();

    // Button handlers.
    void OK_Click();
    void Non_Click();
    void picClose_Click();

    // Which stock icon Icone shows: true for the question icon.
    bool iconeQuestion() const { return m_iconeQuestion; }

    // Controls.
    TitleBand *Titre = nullptr;
    QLabel *MonLogo = nullptr;
    vaVavode *picClose = nullptr;
    QFrame *Fond = nullptr;
    QFrame *SSPanel1 = nullptr;
    QLabel *Icone = nullptr;
    QLabel *Message = nullptr;
    vaVavode *OK = nullptr;
    vaVavode *Non = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    FrmQuestion();
    ~FrmQuestion() override;
    void Form_Load();
    void Form_Unload();
    // Unloads the dialog: position written, dialog closed and hidden, kept
    // for the next load; the message it held is answered.
    void decharger();

    // Asks a message of the given kind for PoserQuestion and Informer.
    static void poser(const QString &texte, const QString &mode);
    friend bool PoserQuestion(const QString &texte);
    friend void Informer(const QString &texte);
    // Puts the message's text and kind into the loaded dialog.
    void preparer(const DemandeQuestion &demande);
    // Shows the prepared dialog for the message, or has the seam answer it.
    void presenter(DemandeQuestion &demande);
    // Shows the first message waiting, when none is on screen.
    static void afficherSuivante();
    // Whether a message is on screen or waits for its turn: a new one then
    // waits behind them (attendreSonTour).
    static bool messageEnCours();
    static void attendreSonTour(DemandeQuestion &demande);
    // Waits for the message's answer and leaves it in ModeQuestion.
    static void attendre(DemandeQuestion &demande);

    // Sizes the message box, the panels, the buttons and the window for the
    // current text.
    void ajusterAuMessage();

    bool m_iconeQuestion = false;
    // Unloaded (and not loaded yet, until instance() loads it).
    bool m_decharge = true;
    // The message the dialog holds, until it is answered, and whether it is
    // on screen for a person (not being answered by a test's seam).
    DemandeQuestion *m_demande = nullptr;
    bool m_surEcran = false;
    // The dialog's own place (where it was loaded, or where the user moved
    // it), and where ajusterAuMessage last put it: the two differ while a
    // message that needs more room than the screen leaves there is shown.
    QPoint m_positionPropre;
    QPoint m_positionAjustee;
    int m_hauteurMessage = 1455; // twips, the design's until a text is set
    int m_largeurMessage = 5000; // twips, likewise
};

// The message as shown: a no-break space ties "!", "?", ":", ";" and "»" to
// the word before them, and "«" to the word after it, so that none of them
// starts or ends a line apart from its word, and each line break of
// the text ("\n", "\r\n") becomes the line separator at which the layout
// breaks. The texts themselves keep their plain space and line feeds.
QString texteMessageAffiche(const QString &texte);
// The lines of text wrapped at width pixels in font: at every line break of
// the text, at word boundaries, and inside a word that is longer than a line.
// A line of the text that is a path (it begins with "/") breaks only after a
// "/", where the next folder or name would pass the line's end; a name
// longer than a line alone breaks between two letters where the line is
// full. An address or a path inside a sentence ("Impossible d'ouvrir
// « https://… »") breaks in the same places, never at its hyphens or dots.
// A line is given without its line break; each one is shown centred.
QStringList couperMessage(const QString &texte, const QFont &police, int largeur);

// A title as a message shows it (an album's, in the message that ends a
// print): whole when it takes no more than twice the width of the design's
// message box in the message's font, else its first letters that fit there
// followed by "…" (widgets/ElideText.h), so that a long title never fills the
// dialog with lines.
QString titreDansMessage(const QString &titre);

// Asks a yes/no question ("R"); true for "Oui".
bool PoserQuestion(const QString &texte);
// Shows an information ("I").
void Informer(const QString &texte);

// Tells the user that a file could not be written (the reporter of the
// writer of user files, installed at start), once per file in a run, as soon
// as the program is back in its event loop: a setting written in the middle
// of other work never opens a dialog there.
void InformerEchecEcriture(const platform::WriteResult &echec);

// The quit sequence: disables the main window (and the dialog), writes the
// main window's state and position, deletes the scratch files and ends the
// program. Used by "Oui" to the quit question and at the end of the desktop
// session.
void SequenceQuitter();

// ---- Seams -----------------------------------------------------------------

// How a test answers the dialog in place of a person: given the prepared
// dialog, it names the button pressed.
enum class ReponseQuestion {
    Positive,        // OK ("OK" or "Oui")
    Non,             // Non
    Fermer,          // the close button of the title band
    FermetureSysteme // closed by the window system
};
using QuestionAnswerer = std::function<ReponseQuestion(FrmQuestion &)>;
void setQuestionAnswerer(QuestionAnswerer answerer);

// What ends the program at the end of the quit sequence (by default the event
// loops are left at once with exit code 0).
using ProgramEnder = std::function<void()>;
void setProgramEnder(ProgramEnder ender);
// True once the quit sequence has ended the program.
bool programmeTermine();
// Tests: forgets that the program was ended and releases a dialog left loaded
// by the quit question (without writing its position).
void oublierFinProgramme();
