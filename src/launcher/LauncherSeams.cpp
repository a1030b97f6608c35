#include "LauncherSeams.h"

#include "FrmMain.h"

#include "platform/DialogSeam.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>

namespace lanceva {

namespace {
ProgramStarter g_starter;
ProgramEnder g_ender;
} // namespace

void setProgramStarter(ProgramStarter starter) { g_starter = std::move(starter); }

// A fresh start starts and ends programs itself.
AMBRELO_STATE_RESET([] {
    g_starter = {};
    g_ender = {};
});

bool lancerProgramme(const QString &path)
{
    if (g_starter)
        return g_starter(path);
    if (path.isEmpty())
        return false;
    // The path is the program itself: no shell reads it, so blanks, quotes
    // and other signs in it mean nothing.
    return QProcess::startDetached(path, {});
}

void setProgramEnder(ProgramEnder ender) { g_ender = std::move(ender); }

void terminerProgramme(int code)
{
    if (g_ender)
        g_ender(code);
    else
        QCoreApplication::exit(code);
}

void afficherMessage(QWidget *parent, const QString &title, const QString &text)
{
    QVariantMap request;
    request.insert(QStringLiteral("title"), title);
    request.insert(QStringLiteral("text"), text);
    request.insert(QStringLiteral("icon"), QStringLiteral("information"));
    if (platform::dialogs::answer(QStringLiteral("message"), request))
        return;
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void signalerEchecEcriture(const platform::WriteResult &echec)
{
    platform::tellOncePerFile(echec, [](const QString &texte) { afficherMessage(nullptr, kLanceva, texte); });
}

} // namespace lanceva
