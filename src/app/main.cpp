// Ambrelo: designs and prints jackets for disc cases.
#include "app/FrmMain.h"
#include "platform/AppInstance.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ambrelo"));
    QApplication::setOrganizationName(QStringLiteral("Ambrelo"));
    platform::ProgramFolder::configure(QStringLiteral("ambrelo"), "AMBRELO_HOME");
    // Qt's own dialogs and menus speak French as the rest of the interface.
    platform::installQtFrenchTranslations();

    Main();
    const int code = app.exec();
    platform::AppInstance::release();
    return code;
}
