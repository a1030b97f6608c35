#pragma once
// frmEmail: the small borderless dialog that sends one file as the attachment
// of an e-mail. The user types the recipient, the subject and the text; the
// opener sets the attachment (PJ: caption the name shown, tag and hint the
// full path) and may fill the text, then shows the dialog modally. "Envoyer"
// hands the message to the desktop's mail client, which shows it for the user
// to check and send; after sending or closing the dialog fades out, the main
// window comes forward and the dialog is unloaded, so every opening starts
// empty. It opens where the shared window placement puts it (section "Mail":
// where it was left, else centred) and keeps its place when it closes.
//
// The mail client is reached through xdg-email (xdg-utils), started with an
// argument list, never through a shell: --utf8, --subject, --body, --attach
// when a path is set, and the recipient percent-encoded into a mailto:
// address (a leading "-" is no option, "?" or "&" adds no header or
// attachment). Its exit codes 1 to 5 and a missing xdg-email become French
// descriptions shown as an information. A mail client starting afresh may
// hold xdg-email for a while: when it has not ended within the hand-over
// delay the message counts as handed over and the process ends on its own.
// (A mail client reached through a plain mailto: handler may leave the
// attachment out.)

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class LabelControl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SSFrame;
class TitleBand;
class vaVavode;

class frmEmail : public QDialog {
    Q_OBJECT
public:
    // The dialog, loaded (Form_Load) on first access.
    static frmEmail &instance();
    static bool estCharge();

    // The function bar's "Envoyer": the jacket file at fullPath as attachment,
    // shown by its name without a lower-case ".audiocd"; shown modally.
    static void EnvoyerFichierJaquette(const QString &fullPath);

    // The attachment: the name shown, and the path attached (tag and hint).
    void setPieceJointe(const QString &caption, const QString &path);
    QString PJTag() const { return m_pjTag; }

    // Shows the dialog modally; returns once it is unloaded.
    void AfficherModal();
    // Tests replace the modal loop: the runner gets the loaded dialog and
    // plays the user (a click on cmdOK or picClose).
    static void setModalRunner(std::function<void(frmEmail &)> runner);

    void Form_Load();
    void TextEmail_Change();
    void picClose_Click();
    void cmdOK_Click();

    // Hands the message to the mail client; a failure is shown as an
    // information with its description. True when it was handed over.
    bool EnvoiMail(const QString &nomDestinataire, const QString &adresse, const QString &objet,
                   const QString &nomPieceJointe, const QString &cheminPieceJointe, const QString &texte);

    // The pieces of EnvoiMail, for tests.
    static QString adresseMailto(const QString &destinataire);
    static QStringList argumentsXdgEmail(const QString &adresse, const QString &objet, const QString &chemin,
                                         const QString &texte);
    // The description of an exit code of xdg-email (0: empty).
    static QString descriptionSortie(int code);
    // How long EnvoiMail waits for xdg-email to end (tests set milliseconds).
    static void setDelaiRemise(int ms);

    TitleBand *Titre = nullptr;
    QLabel *MonLogo = nullptr;
    vaVavode *picClose = nullptr;
    std::array<LabelControl *, 3> L{};
    QLineEdit *TextEmail = nullptr;
    LabelControl *PJ = nullptr;
    QLineEdit *TxtObjet = nullptr;
    std::array<SSFrame *, 1> Frame{};
    QPlainTextEdit *Corps = nullptr;
    vaVavode *cmdOK = nullptr;

private:
    frmEmail();
    ~frmEmail() override;
    // Fades out, brings the main window forward and unloads.
    void terminer();

    QString m_pjTag;
};
