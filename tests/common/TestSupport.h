#pragma once
// Shared support for the Qt Test executables: class registration, a private
// program folder and config folder per test, and PNG output for a person to look at.

#include "NetworkDefaults.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QList>
#include <QUrl>
#include <vector>
#include <functional>
#include <memory>

namespace platform { class RecordingPrinter; }

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Registers a Qt Test class with the folder's shared main. Returns a dummy value
// so that it can run from a static initialiser.
int registerTestClass(const char *name, TestFactory factory);

// Everything a test may touch of the desktop, private to it for the lifetime
// of the object: a fresh program folder (AMBRELO_HOME / LANCEVA_HOME), config
// folder (XDG_CONFIG_HOME), home folder (HOME, so nothing reaches the real
// documents folder), temporary folder (TMPDIR: scratch folders, and what a
// start clears of them, stay the test's own) and runtime folder
// (XDG_RUNTIME_DIR, where the single-copy locks have their twins); a recording document opener (no browser or mail client
// is ever started). It also installs a recording printer, empties the
// scanner configuration (no device), switches the web engine off
// (AMBRELO_NO_WEBENGINE), installs no drives, in-memory secrets and no proxy.
//
// When it starts and when it ends, every global and hook of the program is
// put back as at a fresh start (platform::resetProcessState): a test sets
// what it needs and never cleans up after itself. Objects that install a
// hook of their own (a fixture's answerer, a ScopedHandler) are made after
// the environment, since its start clears them. The previous environment
// variables come back when it ends.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString programFolder() const;
    QString configFolder() const;
    QString homeFolder() const;
    QString tempFolder() const;
    QString runtimeFolder() const;
    // The printer print jobs reach while the environment lives.
    platform::RecordingPrinter &printer() const;

    // The addresses handed to the document opener, in order.
    const QList<QUrl> &documentsOpened() const { return m_opened; }

private:
    QTemporaryDir m_root;
    NoProxyEnvironment m_noProxy;
    struct SavedVar {
        const char *name;
        bool had;
        QByteArray value;
    };
    std::vector<SavedVar> m_saved;
    QList<QUrl> m_opened;
    std::unique_ptr<platform::RecordingPrinter> m_printer;
};

// Installs a document opener that records and starts nothing (the shared
// main installs one before any test runs).
void installSilentDocumentOpener();

// The scanner configuration folder of the test executable (SANE_CONFIG_DIR).
// SANE reads the variable once per process, so it is set once, to a private
// folder; every TestEnvironment empties its dll.conf, so that no test reaches
// a real scanner. Scanner tests write their own dll.conf and test.conf there.
QString saneConfigFolder();

// Folder that test PNGs go to (build/test-output), created on demand.
QString outputFolder();

// A copy killed while it saved: a child process writes `bytes` bytes to path
// through the program's writer and is killed before it ends, leaving its
// partial file and the record of it behind. False when the child did not die so.
bool killWhileSaving(const QString &path, int bytes);

// Two fifos (named pipes) among the journals of a program folder's partial
// files, whose names sort before any copy's journal; their paths, or nothing
// when they could not be made.
QStringList fifosAmongTheJournals(const QString &programFolder);

// A socket bound at path and closed at once (it stays as a name that holds
// no file); false when none could be made there.
bool makeSocketAt(const QString &path);
// A device node of the test's own at path (the device of /dev/null), so that
// a write that wrongly reached it would replace nothing of the system's;
// false where this user cannot make one.
bool makeDeviceNodeAt(const QString &path);

// A check that needs a folder's permissions to stop a write, which they
// never do for root: where the tests run as root, the current test
// function's current row runs again in a child process of this executable
// under an ordinary user ("nobody"), on folders of its own, and its PNGs
// join this one's. A test calls it first:
//     if (testsupport::runsAsRoot()) { RERUN_AS_ORDINARY_USER(); return; }
// and the child, not root, goes on with the check. The row passes, fails or
// skips as it did in the child: a skip there is a skip here, with the reason
// the child gave (read from the child's own report of the run, not from its
// exit code, which a skip leaves at 0).
bool runsAsRoot();
enum class OrdinaryUserRun {
    Passed,
    Failed,      // output: what the child's run printed
    Skipped,     // output: the reason the child skipped with
    Unavailable, // output: why no ordinary user could run it here
};
// program: the executable the child starts, this one when empty (tests of
// this function give another, to see a start fail for the reason it does).
OrdinaryUserRun rerunAsOrdinaryUser(const QObject *testObject, QString &output, const QString &program = QString());

#define RERUN_AS_ORDINARY_USER()                                                                   \
    do {                                                                                           \
        QString ordinaryUserOutput;                                                                \
        const auto ordinaryUserRun = testsupport::rerunAsOrdinaryUser(this, ordinaryUserOutput);   \
        if (ordinaryUserRun == testsupport::OrdinaryUserRun::Unavailable                           \
            || ordinaryUserRun == testsupport::OrdinaryUserRun::Skipped)                           \
            QSKIP(qPrintable(ordinaryUserOutput));                                                 \
        QVERIFY2(ordinaryUserRun == testsupport::OrdinaryUserRun::Passed,                          \
                 qPrintable(QStringLiteral("as an ordinary user:\n") + ordinaryUserOutput));       \
    } while (false)

// Saves an image under build/test-output/<name> (".png" added when missing).
// Returns the full path.
QString saveOutputImage(const QImage &image, const QString &name);

// Writes a generated photo (a landscape in a colour of its own, with the seed
// written on it) as a PNG into the program folder's Photos, named name or
// "photo<seed>.png". Returns its path.
QString writeSamplePhoto(int seed, QSize size = QSize(480, 480), const QString &name = QString());

// A small picture whose pixels all differ, to draw stretched or tiled:
// opaque (RGB32) or translucent (ARGB32, its alpha growing left to right).
QImage samplePattern(bool translucent, QSize size = QSize(13, 9));

// Renders a widget (offscreen) into an image.
QImage grabWidget(class QWidget *widget);

// The colours of a caption as its window shows it, read from the pixels of
// area (the widget's coordinates; empty: all of it): the background is the
// commonest colour there, the ink the one farthest from it in brightness
// (the core of a letter's stroke).
struct CaptionColours {
    QColor ink;
    QColor background;
};
CaptionColours captionColours(class QWidget *widget, const QRect &area = QRect());

} // namespace testsupport

#define AMBRELO_TEST_CLASS(Class)                                                        \
    static const int ambreloTestRegistration_##Class = testsupport::registerTestClass(   \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
