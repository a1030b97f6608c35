// Ambrelo: designs and prints jackets for disc cases.
#include "core/Traduction.h"
#include "platform/AppInstance.h"
#include "platform/ProgramFolder.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The application name and organisation name set next decide where a default-constructed
    // QSettings stores its data.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ambrelo"));
    QApplication::setOrganizationName(QStringLiteral("Ambrelo"));
    platform::ProgramFolder::configure(QStringLiteral("ambrelo"), "AMBRELO_HOME");

    Main();
    // Runs the event loop until the application quits. AppInstance is released only after the loop
    // returns.
    const int code = app.exec();
    platform::AppInstance::release();
    return code;
}
