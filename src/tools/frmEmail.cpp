/*
 * Builds and runs the single e-mail dialog. instance() creates it on first use and runs Form_Load,
 * which fills the captions from Texte, sets the stay-on-top flag from the "Premier" setting and
 * moves the dialog to its saved place. EnvoyerFichierJaquette sets the attachment and shows the
 * dialog modally, or hands it to a test runner instead. cmdOK_Click passes the fields to
 * EnvoiMail, which runs xdg-email with an argument list and waits up to the hand-over delay. Both
 * buttons end in terminer, which saves the position, clears the shared pointer and schedules
 * deletion, so the next instance() starts with empty fields. The file-scope instance pointer,
 * delay and runner are put back by the state reset.
 */
#include "frmEmail.h"

#include "widgets/Polices.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/StylerBouton.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "model/WindowPlacement.h"
#include "widgets/SSFrame.h"
#include "widgets/TwipsControls.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"
#include "platform/ProcessState.h"

#include <QLabel>

#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>

namespace {
// The loaded dialog, or null. instance() sets it; terminer() and the destructor clear it.
// estCharge and AfficherModal use it to tell whether an object is still the live one.
frmEmail *g_email = nullptr;
// Milliseconds EnvoiMail waits for xdg-email to end. Tests change it through setDelaiRemise, and
// the state reset restores this default.
constexpr int kDelaiRemiseParDefaut = 5000;
int g_delaiRemise = kDelaiRemiseParDefaut;
// When set, AfficherModal calls this instead of exec(), so a test can play the buttons without a
// modal loop.
std::function<void(frmEmail &)> g_modalRunner;

// The dialog's size and the title band's height, in twips.
constexpr platform::Twips kLargeur = 5550;
constexpr platform::Twips kHauteur = 4500;
constexpr platform::Twips kHauteurTitreEmail = 495;
// Where the dialog reopens ("Left" / "Top") and the recipient typed last.
const QString kSectionMail = QStringLiteral("Mail");

// Shared by the three input fields. It starts from the widget's own palette, so only the base and
// text roles change.
QPalette paletteSaisie(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::Text, Qt::black);
    return pal;
}
} // namespace

// Form_Load must run after construction, because it fills widgets the constructor builds (Titre,
// MonLogo, the labels).
frmEmail &frmEmail::instance()
{
    if (!g_email) {
        g_email = new frmEmail;
        g_email->Form_Load();
    }
    return *g_email;
}

bool frmEmail::estCharge() { return g_email != nullptr; }

void frmEmail::setDelaiRemise(int ms) { g_delaiRemise = ms; }

frmEmail::frmEmail() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmEmail"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 238, 242));
    setPalette(pal);
    placer(this, {0, 0, kLargeur, kHauteur});
    // Freezes the pixel size that placer derived from the twips size, so the borderless dialog
    // cannot be resized.
    setFixedSize(size());

    Titre = new TitleBand(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    placer(Titre, {0, 0, kLargeur, kHauteurTitreEmail});
    MonLogo = new QLabel(Titre);
    MonLogo->setObjectName(QStringLiteral("MonLogo"));
    MonLogo->setAttribute(Qt::WA_TransparentForMouseEvents);
    picClose = new vaVavode(Titre, QStringLiteral("picClose"));
    placer(picClose, {kLargeur - 420, 75, 345, 345});
    picClose->setCaption(QStringLiteral("X"));

    // Tops and widths of the captions L[0..2], in twips. Every width here is below 1150, so
    // std::max makes all three labels 1150 twips wide.
    const double hautsL[3] = {620, 1005, 1400};
    const double largeursL[3] = {465, 990, 465};
    for (int i = 0; i < 3; ++i) {
        L[i] = new LabelControl(this);
        L[i]->setIndex(i);
        L[i]->setBounds(120, hautsL[i], std::max(largeursL[i], 1150.0), 195);
        L[i]->setFont(policeVerdana(8.25, true));
    }
    TextEmail = new QLineEdit(this);
    placer(TextEmail, {1320, 585, 3975, 285});
    TextEmail->setPalette(paletteSaisie(TextEmail));
    PJ = new LabelControl(this);
    PJ->setBounds(1320, 960, 3975, 300);
    PJ->setBackColor(Qt::white);
    PJ->setFont(policeVerdana(8.25));
    TxtObjet = new QLineEdit(this);
    placer(TxtObjet, {1320, 1350, 3975, 285});
    TxtObjet->setPalette(paletteSaisie(TxtObjet));
    Frame[0] = new SSFrame(this);
    Frame[0]->setIndex(0);
    Frame[0]->setBounds(120, 1800, 5295, 1935);
    Corps = new QPlainTextEdit(Frame[0]);
    placer(Corps, {120, 240, 4935, 1575});
    Corps->setPalette(paletteSaisie(Corps));
    cmdOK = new vaVavode(this, QStringLiteral("cmdOK"));
    placer(cmdOK, {3600, 3840, 1815, 495});
    cmdOK->setFont(policeVerdana(8.25, true));
    StylerBouton(cmdOK);

    // Every keystroke in the recipient field saves it (see TextEmail_Change).
    connect(TextEmail, &QLineEdit::textChanged, this, &frmEmail::TextEmail_Change);
    connect(picClose, &vaVavode::Click, this, &frmEmail::picClose_Click);
    connect(cmdOK, &vaVavode::Click, this, &frmEmail::cmdOK_Click);
}

frmEmail::~frmEmail()
{
    // Clears the pointer only if it still points here. A newer dialog created after terminer(),
    // while this one waited for deleteLater, stays registered.
    if (g_email == this)
        g_email = nullptr;
}

void frmEmail::Form_Load()
{
    // Icon and title band picture of the main window; the band drags the dialog.
    ReprendreBandeauPrincipal(this, Titre, MonLogo, QPoint(4, 2));
    setWindowTitle(platform::kAppName);
    Titre->setCaption(QString(9, QLatin1Char(' ')) + platform::kAppName);
    L[0]->setCaption(Texte(19));
    L[1]->setCaption(Texte(20));
    L[2]->setCaption(Texte(21));
    Frame[0]->setCaption(Texte(22));
    cmdOK->setCaption(Texte(23));
    StylerBouton(picClose);
    picClose->Refresh();
    // Read as a number. Only -1 keeps the dialog above other windows; any other value, including
    // the default "0", leaves it normal.
    const double premier = platform::vb::val(platform::GetSetting(QStringLiteral("Settings"), QStringLiteral("Premier"), QStringLiteral("0")));
    setWindowFlag(Qt::WindowStaysOnTopHint, premier == -1);
    // Where it was left last time, else centred, as every other dialog.
    move(placement::positionFenetre(kSectionMail, QSize(kLargeur, kHauteur), kHauteurTitreEmail));
}

void frmEmail::setPieceJointe(const QString &caption, const QString &path)
{
    // PJ shows only the caption. The full path lives in m_pjTag, which cmdOK_Click sends as the
    // attachment, and in the tooltip.
    PJ->setCaption(caption);
    m_pjTag = path;
    PJ->setToolTip(path);
}

void frmEmail::EnvoyerFichierJaquette(const QString &fullPath)
{
    QString nom = fullPath;
    // Backslashes become slashes so that both separators count. "C:\\x\\Disque.audiocd" gives the
    // caption "Disque". With no separator, lastIndexOf gives -1 and mid(0) keeps the whole text.
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
    nom.remove(QStringLiteral(".audiocd"), Qt::CaseSensitive);
    frmEmail &dlg = instance();
    dlg.setPieceJointe(nom, fullPath);
    dlg.AfficherModal();
}

void frmEmail::setModalRunner(std::function<void(frmEmail &)> runner) { g_modalRunner = std::move(runner); }

// A fresh start shows the dialog itself and waits the usual time for the mail
// client.
AMBRELO_STATE_RESET([] {
    g_modalRunner = {};
    g_delaiRemise = kDelaiRemiseParDefaut;
});

void frmEmail::AfficherModal()
{
    // A dialog that is no longer the loaded one, for example after terminer() cleared g_email, is
    // never shown again.
    if (g_email != this)
        return;
    if (g_modalRunner) {
        g_modalRunner(*this);
        return;
    }
    exec();
}

void frmEmail::TextEmail_Change()
{
    platform::SaveSetting(kSectionMail, QStringLiteral("Destinataire"), TextEmail->text());
}

void frmEmail::picClose_Click() { terminer(); }

void frmEmail::cmdOK_Click()
{
    // A Click arriving while cmdOK is disabled sends nothing.
    if (!cmdOK->isEnabled())
        return;
    // The dialog closes whatever EnvoiMail returns, because EnvoiMail reports any failure itself.
    EnvoiMail(TextEmail->text(), TextEmail->text(), TxtObjet->text(), PJ->Caption(), m_pjTag, Corps->toPlainText());
    terminer();
}

// Steps run in this order: fade out, bring the main window forward, save x()/y() converted to
// twips, clear g_email, end the modal loop, then delete later. Because g_email is cleared first,
// instance() builds a fresh, empty dialog even while this one awaits deletion.
void frmEmail::terminer()
{
    modLayeredWindows::FadeOutForm(this);
    shell().showMain();
    // The band drags the dialog: the next opening comes back to this place.
    using platform::twips::fromPixels;
    platform::SaveSetting(kSectionMail, QStringLiteral("Left"), placement::texteNombre(double(fromPixels(x()))));
    platform::SaveSetting(kSectionMail, QStringLiteral("Top"), placement::texteNombre(double(fromPixels(y()))));
    if (g_email == this)
        g_email = nullptr;
    done(QDialog::Accepted);
    deleteLater();
}

QString frmEmail::adresseMailto(const QString &destinataire)
{
    // Everything but '@' and the unreserved characters is percent-encoded after trimming. "
    // a?b&c@x " becomes "mailto:a%3Fb%26c@x". Every argument starts with "mailto:", so a leading
    // '-' in the recipient is never read as an option.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(destinataire.trimmed(), "@"));
}

QStringList frmEmail::argumentsXdgEmail(const QString &adresse, const QString &objet, const QString &chemin,
                                        const QString &texte)
{
    // Subject and body are always passed, even when empty, each as its own argument.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), objet, QStringLiteral("--body"), texte};
    if (!chemin.isEmpty())
        args << QStringLiteral("--attach") << chemin;
    args << adresseMailto(adresse);
    return args;
}

// Maps xdg-email's exit statuses 1 to 5. Any other non-zero code, including the -1 EnvoiMail uses
// for a crash, gets the generic text with its number.
QString frmEmail::descriptionSortie(int code)
{
    switch (code) {
    case 0: return QString();
    case 1: return QStringLiteral("Erreur de syntaxe dans la commande d'envoi du courrier.");
    case 2: return QStringLiteral("La pièce jointe n'existe pas.");
    case 3: return QStringLiteral("Aucun logiciel de courrier n'a été trouvé.");
    case 4: return QStringLiteral("Le logiciel de courrier n'a pas pu préparer le message.");
    case 5: return QStringLiteral("La pièce jointe ne peut pas être lue (droits insuffisants).");
    default: return QStringLiteral("L'envoi du courrier a échoué (code %1).").arg(code);
    }
}

bool frmEmail::EnvoiMail(const QString &, const QString &adresse, const QString &objet, const QString &,
                         const QString &cheminPieceJointe, const QString &texte)
{
    // Has no parent, so the process can outlive the dialog, which terminer() deletes right after
    // the call.
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(argumentsXdgEmail(adresse, objet, cheminPieceJointe, texte));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    // Fails when xdg-email cannot be found or run. The process object is then deleted at once.
    if (!process->waitForStarted()) {
        delete process;
        Informer(QStringLiteral("Le programme xdg-email est introuvable : installez le paquet xdg-utils pour envoyer des courriers."));
        return false;
    }
    if (!process->waitForFinished(g_delaiRemise)) {
        // A mail client starting afresh holds xdg-email: the message is in its
        // hands; the process is left to end on its own.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // An abnormal exit counts as code -1 and is reported as a failure.
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    delete process;
    if (code != 0) {
        Informer(descriptionSortie(code));
        return false;
    }
    return true;
}
