// Lanceva: the tray launcher of Ambrelo and its family of programs.
#include "FrmMain.h"

#include "LauncherSeams.h"

#include "platform/AppInstance.h"
#include "platform/FileWriter.h"
#include "platform/OuvrirDocument.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(lanceva::kLanceva);
    QApplication::setApplicationDisplayName(lanceva::kLanceva);
    QApplication::setOrganizationName(lanceva::kLanceva);
    // The launcher lives on in the tray with no window shown.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramFolder::configure(QStringLiteral("lanceva"), "LANCEVA_HOME");
    // Qt's own dialogs and menus speak French as the rest of the interface.
    platform::installQtFrenchTranslations();

    // A file the launcher could not write is always said, and so is a web
    // page that could not be opened.
    platform::setWriteFailureReporter(lanceva::signalerEchecEcriture);
    platform::setDocumentFailureReporter(
        [](const QString &texte) { lanceva::afficherMessage(nullptr, lanceva::kLanceva, texte); });

    lanceva::FrmMain window;
    if (!window.Form_Load())
        return 0; // another copy runs; it was told so
    const int code = app.exec();
    platform::AppInstance::release();
    return code;
}
