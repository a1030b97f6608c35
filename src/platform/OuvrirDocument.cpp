#include "platform/OuvrirDocument.h"

#include "ProgramFolder.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

DocumentOpener g_opener;
DocumentFailureReporter g_documentFailureReporter;
// Counts fresh starts: a failure is told only in the start whose call failed.
unsigned g_documentStart = 0;
constexpr int kDelaiRemiseDocumentParDefaut = 5000;
int g_delaiRemiseDocument = kDelaiRemiseDocumentParDefaut;

bool hasPrefix(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool hasControlOrBlank(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// The canonical path of an existing regular file inside the program folder.
QString fichierDuDossier(const QString &path)
{
    const QString folder = QFileInfo(ProgramFolder::path()).canonicalFilePath();
    const QFileInfo info(path);
    if (folder.isEmpty() || !info.exists() || !info.isFile())
        return QString();
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
        return QString();
    return real;
}

} // namespace

namespace {

// The address to hand on, or the code of the refusal and its reason as the
// user reads it.
struct Decision {
    QUrl url;
    int refus = 0;
    QString raison;
};

Decision decider(const QString &target)
{
    const QString t = target.trimmed();
    const QString adresseInvalide = QStringLiteral("cette adresse n'est pas valable");
    const QString fichierAbsent = QStringLiteral("ce fichier n'existe pas");
    if (t.isEmpty())
        return {QUrl(), kFichierIntrouvable, QStringLiteral("aucune adresse n'est indiquée")};

    if (hasPrefix(t, "http://") || hasPrefix(t, "https://")) {
        const QUrl url(t, QUrl::StrictMode);
        if (hasControlOrBlank(t) || !url.isValid() || url.host().isEmpty())
            return {QUrl(), kOuvertureRefusee, adresseInvalide};
        return {url, 0, {}};
    }
    if (hasPrefix(t, "mailto:")) {
        const QUrl url(t, QUrl::StrictMode);
        if (hasControlOrBlank(t) || !url.isValid() || url.path().isEmpty())
            return {QUrl(), kOuvertureRefusee, adresseInvalide};
        return {url, 0, {}};
    }

    QString path;
    if (hasPrefix(t, "file:")) {
        const QUrl url(t);
        if (!url.isValid() || !url.isLocalFile())
            return {QUrl(), kOuvertureRefusee, adresseInvalide};
        path = url.toLocalFile();
    } else if (t.contains(QLatin1String("://"))) {
        // any other kind of address
        return {QUrl(), kOuvertureRefusee, QStringLiteral("le programme n'ouvre pas ce genre d'adresse")};
    } else {
        path = t;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path))
            path = ProgramFolder::filePath(t);
    }
    if (!QFileInfo::exists(path))
        return {QUrl(), kFichierIntrouvable, fichierAbsent};
    const QString real = fichierDuDossier(path);
    if (real.isEmpty()) // outside the program folder, or not a file
        return {QUrl(), kOuvertureRefusee, QStringLiteral("seuls les fichiers du dossier du programme sont ouverts")};
    return {QUrl::fromLocalFile(real), 0, {}};
}

// Why the desktop found no program for an address, as the user reads it.
QString raisonSansProgramme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QStringLiteral("aucun navigateur internet n'est disponible");
    if (scheme == QLatin1String("mailto"))
        return QStringLiteral("aucun logiciel de courrier n'est disponible");
    return QStringLiteral("aucun programme n'est associé à ce type de fichier");
}

// Why the desktop's opener gave up, from its exit code (-1: it crashed).
QString raisonDeSortie(const QUrl &url, int code)
{
    switch (code) {
    case 1: return QStringLiteral("le bureau a refusé la demande d'ouverture");
    case 2: return QStringLiteral("ce fichier n'existe pas");
    case 3: return raisonSansProgramme(url);
    case 4: return QStringLiteral("le programme chargé de l'ouvrir a échoué");
    case 5: return QStringLiteral("ce fichier ne peut pas être lu (droits insuffisants)");
    case -1: return QStringLiteral("le programme d'ouverture du bureau s'est arrêté anormalement");
    default: return QStringLiteral("l'ouverture a échoué (code %1)").arg(code);
    }
}

// Tells the user, through the program's reporter, back in the event loop: a
// click that opens an address never has a dialog opened in its middle.
// `start` is the start in which the call was made. The caller's answer comes
// first, so that what it shows (a status line) is true while the message,
// which may wait for an answer, is on screen.
void direEchecOuverture(unsigned start, const QString &cible, const QString &raison, const DocumentAnswer &reponse)
{
    const QString message = cible.isEmpty() ? QStringLiteral("Rien n'a pu être ouvert : %1.").arg(raison)
                                            : QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(cible, raison);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QTimer::singleShot(0, app, [message, start, reponse] {
            if (start != g_documentStart)
                return;
            if (reponse)
                reponse(false, message);
            if (g_documentFailureReporter)
                g_documentFailureReporter(message);
        });
    }
}

// Tells the caller that follows the answer that its target was opened, back
// in the event loop.
void direOuverture(unsigned start, const DocumentAnswer &reponse)
{
    if (!reponse)
        return;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QTimer::singleShot(0, app, [start, reponse] {
            if (start == g_documentStart)
                reponse(true, QString());
        });
    }
}

// The target as the user reads it: an address as it is, a file by its path.
QString cibleLisible(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

// What the log shows of a target: a mail address stays out of it.
QString cibleJournal(const QString &target)
{
    return hasPrefix(target.trimmed(), "mailto:") ? QStringLiteral("a mailto: address") : target;
}

// The desktop's openers still running. A fresh start (the tests' reset) ends
// each: nothing is left to take its answer then.
std::vector<QProcess *> g_ouvreurs;
constexpr int kAttenteFinOuvreur = 5000;

void oublierOuvreur(QProcess *process)
{
    g_ouvreurs.erase(std::remove(g_ouvreurs.begin(), g_ouvreurs.end(), process), g_ouvreurs.end());
}

// Ends the openers still running and waits for them. An opener that waits
// for the program it started ends alone: that program is not its to end.
void finirOuvreurs()
{
    for (QProcess *process : std::exchange(g_ouvreurs, {})) {
        process->disconnect(); // its answer goes to nobody now
        process->kill();
        process->waitForFinished(kAttenteFinOuvreur);
        delete process;
    }
}

// How the desktop took an address.
enum class Remise { Refusee, Ouverte, Suivie };

// Hands the address to the desktop's opener (xdg-open) and watches it without
// waiting: it ends at once when it finds no program for the address, and, on
// some desktops, only once the program it started ends. Suivie: its answer
// is told when the opener ends.
Remise ouvrirParLeBureau(const QUrl &url, const DocumentAnswer &reponse)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open, Qt looks for a browser of its own. On Wayland only Qt
    // can hand the browser the window's activation token, so that it comes
    // to the front: Qt opens the address there too, without a word on failure.
    if (opener.isEmpty() || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QDesktopServices::openUrl(url) ? Remise::Ouverte : Remise::Refusee;

    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    // As a program started on its own: it reads nothing of ours, and what it
    // says reaches the program's own output.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QDeadlineTimer remise(g_delaiRemiseDocument);
    const QString shown = cibleJournal(url.toString());
    const unsigned start = g_documentStart;
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, url, shown, start, reponse](QProcess::ProcessError error) {
                         // A crash ends with finished() too, and is told there.
                         if (error != QProcess::FailedToStart)
                             return;
                         oublierOuvreur(process);
                         process->deleteLater();
                         qCWarning(lcPlatform) << "document" << shown << "not opened: xdg-open could not start";
                         direEchecOuverture(start, cibleLisible(url),
                                            QStringLiteral("le programme xdg-open n'a pas pu démarrer"), reponse);
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, url, shown, remise, start, reponse](int exitCode, QProcess::ExitStatus status) {
                         oublierOuvreur(process);
                         process->deleteLater();
                         const int code = status == QProcess::NormalExit ? exitCode : -1;
                         if (code == 0) {
                             direOuverture(start, reponse);
                             return;
                         }
                         if (remise.hasExpired() && !reponse) {
                             // The program it started had the target, and ended so.
                             qCWarning(lcPlatform) << "the program that opened" << shown << "ended with code" << code;
                             return;
                         }
                         qCWarning(lcPlatform) << "document" << shown << "not opened: xdg-open ended with code" << code;
                         direEchecOuverture(start, cibleLisible(url), raisonDeSortie(url, code), reponse);
                     });
    // Never waited for: it may live as long as the program it starts, and
    // outlives this one then (ending it could end that program too).
    g_ouvreurs.push_back(process);
    process->start();
    return Remise::Suivie;
}

} // namespace

QUrl adresseAutorisee(const QString &target)
{
    return decider(target).url;
}

int OuvrirDocument(const QString &target) { return OuvrirDocument(target, {}); }

int OuvrirDocument(const QString &target, DocumentAnswer reponse)
{
    const Decision d = decider(target);
    const QString shown = cibleJournal(target);
    if (d.refus != 0) {
        qCWarning(lcPlatform) << "document" << shown << "not opened: refused or missing, code" << d.refus;
        direEchecOuverture(g_documentStart, target.trimmed(), d.raison, reponse);
        return d.refus;
    }
    const Remise remise =
        g_opener ? (g_opener(d.url) ? Remise::Ouverte : Remise::Refusee) : ouvrirParLeBureau(d.url, reponse);
    if (remise == Remise::Refusee) {
        qCWarning(lcPlatform) << "no application opened" << shown;
        direEchecOuverture(g_documentStart, cibleLisible(d.url), raisonSansProgramme(d.url), reponse);
        return kAucuneApplication;
    }
    if (remise == Remise::Ouverte)
        direOuverture(g_documentStart, reponse);
    return kOuvertureAcceptee;
}

void setDocumentOpener(DocumentOpener opener)
{
    g_opener = std::move(opener);
}

void setDocumentFailureReporter(DocumentFailureReporter reporter)
{
    g_documentFailureReporter = std::move(reporter);
}

void setDocumentHandOverDelay(int ms)
{
    g_delaiRemiseDocument = ms;
}

// A fresh start hands documents to the desktop, with nobody to tell of a
// failure until the program installs its reporter, tells nothing of what an
// earlier start opened, and has no opener of one still running.
AMBRELO_STATE_RESET([] {
    g_opener = {};
    g_documentFailureReporter = {};
    g_delaiRemiseDocument = kDelaiRemiseDocumentParDefaut;
    ++g_documentStart;
    finirOuvreurs();
});

} // namespace platform
