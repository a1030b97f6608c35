#pragma once
// Shared support for the Qt Test executables: class registration, a private
// program folder and config folder per test, and PNG output for a person to look at.

#include "NetworkDefaults.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace platform { class RecordingPrinter; }

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Registers a Qt Test class with the folder's shared main. Returns a dummy value
// so that it can run from a static initialiser.
int registerTestClass(const char *name, TestFactory factory);

// A fresh program folder (AMBRELO_HOME / LANCEVA_HOME) and config folder
// (XDG_CONFIG_HOME) for the lifetime of the object; the previous environment
// comes back when it ends.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString programFolder() const;
    QString configFolder() const;
    // The printer print jobs reach while the environment lives.
    platform::RecordingPrinter &printer() const;

private:
    QTemporaryDir m_root;
    NoProxyEnvironment m_noProxy;
    QByteArray m_oldHome, m_oldLauncherHome, m_oldConfig;
    bool m_hadHome = false, m_hadLauncherHome = false, m_hadConfig = false;
    std::unique_ptr<platform::RecordingPrinter> m_printer;
};

// Folder that test PNGs go to (build/test-output), created on demand.
QString outputFolder();

// Saves an image under build/test-output/<name> (".png" added when missing).
// Returns the full path.
QString saveOutputImage(const QImage &image, const QString &name);

// Writes a generated photo (a landscape in a colour of its own, with the seed
// written on it) as a PNG into the program folder's Photos, named name or
// "photo<seed>.png". Returns its path.
QString writeSamplePhoto(int seed, QSize size = QSize(480, 480), const QString &name = QString());

// Renders a widget (offscreen) into an image.
QImage grabWidget(class QWidget *widget);

} // namespace testsupport

#define AMBRELO_TEST_CLASS(Class)                                                        \
    static const int ambreloTestRegistration_##Class = testsupport::registerTestClass(   \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
