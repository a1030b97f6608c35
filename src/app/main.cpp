// Ambrelo: designs and prints jackets for disc cases.
#include "app/FrmMain.h"
#include "platform/EnAvance.h"
#include "platform/Memoire.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/WorkQueue.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    // Freed photo and print memory is kept for the next photo or print.
    platform::reglerMemoire();
    // The font configuration is read on another core while the application
    // connects to the display; the window's first font finds it ready.
    platform::WorkQueue polices;
    (void)polices.submit(platform::lirePolices);
    QApplication app(argc, argv);
    // The session bus that the accessibility bridge of the first window waits
    // for is connected on another core while the window is built.
    platform::WorkQueue bus;
    (void)bus.submit(platform::connecterBus);
    QApplication::setApplicationName(QStringLiteral("Ambrelo"));
    QApplication::setOrganizationName(QStringLiteral("Ambrelo"));
    platform::ProgramFolder::configure(QStringLiteral("ambrelo"), "AMBRELO_HOME");
    // Qt's own dialogs and menus speak French as the rest of the interface.
    platform::installQtFrenchTranslations();

    Main();
    // The start-up benchmark times the program up to its first window shown
    // (and, with a delay, its memory once idle): it ends it then, without the
    // quit question.
    bool mesure = false;
    const int finApresAffichage = qEnvironmentVariableIntValue("AMBRELO_BENCH_QUIT_AFTER_SHOW_MS", &mesure);
    if (mesure)
        QTimer::singleShot(finApresAffichage, &app, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    endProgram();
    return code;
}
