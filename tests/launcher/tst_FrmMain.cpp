/*
 * Drives the launcher's main window through a LauncherFixture: each test stores settings or writes
 * files first, calls load, then checks widgets and the stored settings. The fixture's dialogs,
 * opened, started and ends lists record message and file dialogs, opened addresses, started
 * programs and end requests. Helpers in the anonymous namespaces fill the App Paths store, write
 * pictures or files of a given kind, and send mouse events. A test that loads a second window in
 * one process first resets the old window and releases the single-instance lock. Two tests run the
 * built launcher as a child process; another forks to kill a settings write midway.
 */
#include "LauncherFixture.h"
#include "WatchedFifo.h"

#include "launcher/LauncherSeams.h"
#include "platform/FileWriter.h"

#include "launcher/LauncherControls.h"
#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"

#include "platform/Registry.h"
#include "widgets/vaVavode.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLockFile>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lanceva;

namespace {

// Prefix of the App Paths key; storeAppPath appends the executable name, such as "ardoise.exe", to
// form the full key.
const QString kAppPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");

// Puts an App Paths entry into the launcher's store.
void storeAppPath(const QString &executable, const QString &path)
{
    // The key must exist before setValue can put a value under it, so createKey runs first.
    platform::registry::Store store(kLanceva);
    store.createKey(platform::registry::HKEY_LOCAL_MACHINE, kAppPaths + executable);
    // The empty value name sets the key's default value, which is the one detection reads as the
    // program's path.
    store.setValue(platform::registry::HKEY_LOCAL_MACHINE, kAppPaths + executable, QString(),
                   {platform::registry::REG_SZ, path, {}});
}

void writePicture(const QString &path, QColor colour)
{
    // mkpath also creates intermediate folders, so a picture can go into a row folder that does
    // not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A 120×100 image filled with one colour is enough for the window to decode it as a real
    // picture, unlike the "not a jpeg" file in pictures.
    QImage img(120, 100, QImage::Format_RGB32);
    img.fill(colour);
    QVERIFY(img.save(path, "JPG"));
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint local)
{
    // The global position is derived from the local one, so the event is consistent wherever the
    // window sits on screen.
    const QPointF global = w->mapToGlobal(QPointF(local));
    // A release reports no buttons still held, while press and move report the left button held;
    // this matches the button state that real release events carry.
    QMouseEvent e(type, QPointF(local), global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void sendMouseGlobal(QWidget *w, QEvent::Type type, QPointF global)
{
    // The local position is computed from a screen position, so drag steps can be expressed as
    // screen offsets that go past the header's own rectangle.
    QMouseEvent e(type, w->mapFromGlobal(global), global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The launcher's window: start-up on an empty or a damaged store, detection,
// selection and hover, locate and launch, web pages, the clock, dragging, a
// second copy, and the built program as a process.
class tst_FrmMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyStore();
    void detection();
    void selectHoverLeave();
    void pictures();
    void locateThenLaunch();
    void locateCancelled();
    void locateRefusesNonPrograms_data();
    void locateRefusesNonPrograms();
    void launchFailureTold_data();
    void launchFailureTold();
    void locateDialogNeverInCurrentFolder();
    void webAddresses();
    void unusedButtonsSilent();
    void storedValues_data();
    void storedValues();
    void clockText();
    void drag();
    void quitButton();
    void secondCopy();
    void writeFailureToldOnce();
    void programAsProcess();
    void fifoAmongTheJournalsAsProcess();
    void killedLauncherWritesGoAtStart();
};

void tst_FrmMain::emptyStore()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("   Lanceva"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->size(), QSize(716, 514));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With a 1920×1080 screen the window starts at (602, 283): (1920−716)/2 and (1080−514)/2,
    // offset by the screen's top-left corner.
    QCOMPARE(w->pos(), QPoint(screen.left() + (screen.width() - 716) / 2, screen.top() + (screen.height() - 514) / 2));

    QCOMPARE(w->selectedRow(), 0);
    // Loading stores the selection at once, even though the store was empty before.
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("0"));
    const Catalogue rows = catalogueRows();
    // Buttons past the catalogue's rows stay blank and disabled, yet every button keeps style 4.
    for (int i = 0; i < FrmMain::kProgButtons; ++i) {
        const bool used = i < kCatalogueRows;
        QCOMPARE(w->Btn_Prog[i]->Caption(), used ? rows[i].DisplayName : QString());
        QCOMPARE(w->Btn_Prog[i]->Enabled(), used);
        QCOMPARE(w->Btn_Prog[i]->Style(), 4);
    }
    QCOMPARE(w->Titre->Caption(), rows[0].DisplayName + QLatin1Char(' ') + rows[0].VersionLabel);
    QCOMPARE(w->Commentaire->Caption(), rows[0].ShortDescription);
    QCOMPARE(w->Contenu->TextRTF(), rows[0].RtfDescription);
    // The caption keeps CR LF pairs while text() holds only LF, so the widget converts line ends
    // for display.
    QVERIFY(w->CadreDroit_2->Caption().startsWith(QStringLiteral("1er bouton : \r\n- Si le logiciel")));
    QVERIFY(w->CadreDroit_2->text().contains(QLatin1Char('\n')));
    QVERIFY(!w->CadreDroit_2->text().contains(QLatin1Char('\r')));
    // Buttons 13 to 23 lie under the help box; the clock is not clipped.
    QVERIFY(w->CadreDroit->geometry().contains(w->Btn_Prog[13]->geometry()));
    // If the clock were partly covered, its visible region would be smaller than its size.
    QCOMPARE(w->Temps->visibleRegion().boundingRect().size(), w->Temps->size());
    QVERIFY(!f.tray->present);
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 100);
    testsupport::saveOutputImage(testsupport::grabWidget(w), QStringLiteral("launcher-window"));
}

void tst_FrmMain::detection()
{
    LauncherFixture f;
    QTemporaryDir bin;
    const QString calepin = writeScript(bin.path() + QStringLiteral("/calepin"), "exit 0");
    // PATH points at bin only while the guard lives; it is reset right after load, so the PATH
    // search during load is what found calepin.
    auto path = std::make_unique<PathGuard>(bin.path());
    // Row 1: App Paths and a hand-chosen path: App Paths wins.
    storeAppPath(QStringLiteral("ardoise.exe"), QStringLiteral("  /opt/ardoise/ardoise  "));
    f.store(QStringLiteral("PathModifie"), QStringLiteral("Ardoise"), QStringLiteral("/ailleurs/ardoise"));
    // Row 2: a blank first App Paths value falls back to the hand-chosen path.
    storeAppPath(QStringLiteral("boussole.exe"), QStringLiteral("   "));
    f.store(QStringLiteral("PathModifie"), QStringLiteral("Boussole"), QStringLiteral("/choisi/boussole"));
    // Row 3: only a hand-chosen path, never tested against the disc.
    f.store(QStringLiteral("PathModifie"), QStringLiteral("Herbier"), QStringLiteral("/n/existe/pas"));

    FrmMain *w = f.load();
    // The guard is released here so later tests do not inherit the changed PATH.
    path.reset();
    QCOMPARE(w->Tag(0), QStringLiteral("Lancer"));
    QCOMPARE(w->catalogue()[0].Executable, calepin); // found on PATH without ".exe"
    QCOMPARE(w->catalogue()[1].Executable, QStringLiteral("/opt/ardoise/ardoise"));
    QCOMPARE(w->catalogue()[2].Executable, QStringLiteral("/choisi/boussole"));
    QCOMPARE(w->Tag(2), QStringLiteral("Lancer"));
    QCOMPARE(w->Tag(3), QStringLiteral("Lancer"));
    // Row 4 has neither an App Paths entry nor a hand-chosen path, so it reads "Modifier" and has
    // no executable.
    QCOMPARE(w->Tag(4), QStringLiteral("Modifier"));
    QCOMPARE(w->catalogue()[4].Executable, QString());
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));

    w->Btn_Prog_Click(kAmbreloRow);
    QCOMPARE(w->Titre->Caption(), QStringLiteral("Ambrelo V2.0"));
    // Selecting row 4 switches the command button to "Modifier", showing the caption follows the
    // selected row's tag.
    w->Btn_Prog_Click(4);
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Modifier"));
}

void tst_FrmMain::selectHoverLeave()
{
    LauncherFixture f;
    f.store(QStringLiteral("PathModifie"), QStringLiteral("Herbier"), QStringLiteral("/x/herbier"));
    FrmMain *w = f.load();
    const Catalogue rows = catalogueRows();
    // A real mouse click goes through the button's own event handling, not only through
    // Btn_Prog_Click.
    QTest::mouseClick(w->Btn_Prog[3], Qt::LeftButton);
    QCOMPARE(w->selectedRow(), 3);
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("3"));
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));

    // The pointer enters button 5: a preview only.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->Btn_Prog[5]->mapToGlobal(QPointF(5, 5)));
    // Hovering fills the title, comment and description but leaves the selection, the command
    // caption and the stored value alone.
    QCoreApplication::sendEvent(w->Btn_Prog[5], &enter);
    QCOMPARE(w->Titre->Caption(), rows[5].DisplayName + QLatin1Char(' ') + rows[5].VersionLabel);
    QCOMPARE(w->Commentaire->Caption(), rows[5].ShortDescription);
    QCOMPARE(w->Contenu->TextRTF(), rows[5].RtfDescription);
    QCOMPARE(w->selectedRow(), 3);
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("3"));
    testsupport::saveOutputImage(testsupport::grabWidget(w), QStringLiteral("launcher-window-hover"));

    QEvent leave(QEvent::Leave);
    // Leaving the button brings back the selected row's texts, here row 3.
    QCoreApplication::sendEvent(w->Btn_Prog[5], &leave);
    QCOMPARE(w->Titre->Caption(), rows[3].DisplayName + QLatin1Char(' ') + rows[3].VersionLabel);
    QCOMPARE(w->Commentaire->Caption(), rows[3].ShortDescription);
    QCOMPARE(w->Contenu->TextRTF(), rows[3].RtfDescription);

    // The selected button again: shown and stored again, no toggle.
    f.store(QStringLiteral("Logiciel"), QStringLiteral("Sel"), QStringLiteral("0"));
    QTest::mouseClick(w->Btn_Prog[3], Qt::LeftButton);
    QCOMPARE(w->selectedRow(), 3);
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("3"));
}

void tst_FrmMain::pictures()
{
    LauncherFixture f;
    const QString home = f.env.programFolder();
    // The row folders are only made when a "logiciels" folder already exists in the program
    // folder.
    QVERIFY(QDir(home).mkdir(QStringLiteral("logiciels")));
    FrmMain *w = f.load(); // makes the row folders
    QVERIFY(QFileInfo(home + QStringLiteral("/logiciels/Ardoise")).isDir());
    const QString ardoise = home + QStringLiteral("/logiciels/Ardoise/1.jpg");
    writePicture(ardoise, Qt::darkGreen);
    // A file that is no picture counts as none.
    QFile broken(home + QStringLiteral("/logiciels/Boussole/1.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a jpeg");
    broken.close();

    QCOMPARE(w->picturePathShown(), QString()); // row 0 has none: the default picture
    w->Btn_Prog_Click(1);
    // After a click, shownPicturePath and picturePathShown both name the selected row's picture.
    QCOMPARE(w->shownPicturePath(), ardoise);
    QCOMPARE(w->picturePathShown(), ardoise);
    // Hovering row 2 changes picturePathShown only, and an unreadable picture gives an empty path,
    // not the selected row's picture.
    w->Btn_Prog_MouseEnter(2);
    QCOMPARE(w->picturePathShown(), QString()); // never another program's picture
    w->Btn_Prog_MouseLeave(2);
    QCOMPARE(w->picturePathShown(), ardoise);
    w->Btn_Prog_Click(2);
    QCOMPARE(w->shownPicturePath(), QString());
    w->Btn_Prog_MouseEnter(1);
    QCOMPARE(w->picturePathShown(), ardoise);
    w->Btn_Prog_MouseLeave(1);
    QCOMPARE(w->picturePathShown(), QString());
    // A row without a usable picture still shows a pixmap, the default one.
    QVERIFY(!w->ImgLog->pixmap().isNull());
}

void tst_FrmMain::locateThenLaunch()
{
    LauncherFixture f;
    // The real starter runs the script, so the marker file proves a real launch.
    f.useRealStarter();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/dossier avec blancs");
    QVERIFY(QDir().mkpath(folder));
    const QString marker = dir.path() + QStringLiteral("/marqueur");
    // The quote, double quotes, blanks and "$x" in the path would break a launch that handed the
    // path to a shell without quoting.
    const QString script = writeScript(folder + QStringLiteral("/l'outil \"rapide\" $x.sh"),
                                       "echo lance > '" + marker.toLocal8Bit() + "'");
    QVERIFY(!script.isEmpty());
    // The fixture answers the file dialog with this path instead of showing one.
    f.fileAnswer = script;

    FrmMain *w = f.load();
    w->Btn_Prog_Click(4);
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Modifier"));
    // On a "Modifier" row the command button locates a program; it does not launch.
    w->Btn_Commande_Click(0);
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs.at(0).kind, QStringLiteral("openFile"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("title")).toString(), QStringLiteral("Sélectionner le logiciel"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("filter")).toString(),
             QStringLiteral("Tous les fichiers Exécutable|*.exe;*.scr"));
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));
    QCOMPARE(w->Tag(4), QStringLiteral("Lancer"));
    QCOMPARE(f.setting(QStringLiteral("PathModifie"), QStringLiteral("Grimoire")), script);
    // The pause gives a wrongly started script time to write its marker before the check.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(marker)); // not started by the locate click

    w->Btn_Commande_Click(0);
    // The second click, now on "Lancer", starts the script; the dialog count stays at 1, so
    // launching asks nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    QCOMPARE(f.dialogs.size(), 1);

    // The next start finds the same path.
    f.window.reset();
    // Without releasing the lock, the second load would be refused like the second copy in
    // secondCopy.
    platform::AppInstance::release();
    f.load();
    QCOMPARE(f.window->Tag(4), QStringLiteral("Lancer"));
    QCOMPARE(f.window->catalogue()[4].Executable, script);
}

void tst_FrmMain::locateCancelled()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    w->Btn_Prog_Click(5);
    // An empty answer stands for a cancelled dialog.
    f.fileAnswer.clear();
    w->Btn_Commande_Click(0);
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Modifier"));
    // The fixture's setting reports a key never written as "<absent>", so a cancel stores nothing.
    QCOMPARE(f.setting(QStringLiteral("PathModifie"), QStringLiteral("Lanterne")), QStringLiteral("<absent>"));
    QVERIFY(f.started.isEmpty());
}

namespace {
// A file of the given kind in folder: "page" an HTML page, "texte" a text
// file anyone may run, "dossier" a folder, "absent" nothing, "script" a shell
// script, "programme" a compiled program of the system.
QString fileOfKind(const QString &folder, const QString &kind)
{
    // Each kind is created under its own name, so "absent" returns a path where nothing was made.
    const QString path = folder + QLatin1Char('/') + kind;
    QFile f(path);
    // Only the HTML page and the text file are written; the text file is then marked runnable so
    // that only its content can reject it.
    if (kind == QLatin1String("page") || kind == QLatin1String("texte")) {
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(kind == QLatin1String("page") ? "<html><body><p>Grimoire</p></body></html>\n" : "bonjour\n");
        f.close();
        if (kind == QLatin1String("texte"))
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeOther);
    } else if (kind == QLatin1String("dossier")) {
        QDir().mkpath(path);
    } else if (kind == QLatin1String("script")) {
        // writeScript returns the path it wrote, and the caller treats empty as failure.
        return writeScript(path, "exit 0");
    } else if (kind == QLatin1String("programme")) {
        // The system's own "true" stands for a compiled program; if it is not found, the empty
        // result fails the caller's check.
        return QStandardPaths::findExecutable(QStringLiteral("true"));
    }
    return path;
}
} // namespace

void tst_FrmMain::locateRefusesNonPrograms_data()
{
    QTest::addColumn<QString>("kind");
    // An empty reason marks a kind the launcher accepts.
    QTest::addColumn<QString>("reason"); // empty: the file is taken
    QTest::newRow("HTML page") << "page" << "ce fichier n'est pas exécutable";
    QTest::newRow("runnable text") << "texte" << "ce fichier n'est pas un programme";
    // The fifo kind is made in the test itself, not by fileOfKind.
    QTest::newRow("runnable fifo") << "tube" << "ce fichier n'est pas un programme";
    QTest::newRow("folder") << "dossier" << "c'est un dossier";
    QTest::newRow("missing file") << "absent" << "ce fichier n'existe pas";
    // Scripts and compiled programs are both accepted, so a row becomes launchable from either.
    QTest::newRow("shell script") << "script" << "";
    QTest::newRow("compiled program") << "programme" << "";
}

void tst_FrmMain::locateRefusesNonPrograms()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    LauncherFixture f;
    QTemporaryDir dir;
    // A fifo that may be run: its opening would wait for a writer, for good.
    std::optional<testsupport::WatchedFifo> fifo;
    if (kind == QLatin1String("tube")) {
        // The fifo is created runnable, so only a check that does not open it can reject it
        // without blocking.
        fifo.emplace(dir.path() + QStringLiteral("/tube"), 3000, 0755);
        QVERIFY(fifo->made());
        f.fileAnswer = fifo->path();
    } else {
        f.fileAnswer = fileOfKind(dir.path(), kind);
    }
    QVERIFY(!f.fileAnswer.isEmpty());
    FrmMain *w = f.load();
    w->Btn_Prog_Click(4);
    w->Btn_Commande_Click(0);
    if (fifo) {
        // readerWaited tells whether something opened the fifo for reading and waited for a
        // writer.
        QVERIFY2(!fifo->readerWaited(), "the launcher waited on a fifo");
        QVERIFY(fifo->stillThere());
    }
    QVERIFY(f.started.isEmpty());
    // Accepted files: one dialog only, the row turns to "Lancer" and the chosen path is stored.
    if (reason.isEmpty()) {
        QCOMPARE(f.dialogs.size(), 1);
        QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));
        QCOMPARE(f.setting(QStringLiteral("PathModifie"), QStringLiteral("Grimoire")), f.fileAnswer);
        return;
    }
    // Refused in French, with the reason; nothing stored, the row still to locate.
    QCOMPARE(f.dialogs.size(), 2);
    QCOMPARE(f.dialogs.at(1).kind, QStringLiteral("message"));
    const QString text = f.dialogs.at(1).request.value(QStringLiteral("text")).toString();
    // The message must name the reason, the chosen file and the program's name, Grimoire.
    QVERIFY2(text.contains(reason) && text.contains(f.fileAnswer) && text.contains(QLatin1String("Grimoire")),
             qPrintable(text));
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Modifier"));
    QCOMPARE(w->Tag(4), QStringLiteral("Modifier"));
    QCOMPARE(w->catalogue()[4].Executable, QString());
    QCOMPARE(f.setting(QStringLiteral("PathModifie"), QStringLiteral("Grimoire")), QStringLiteral("<absent>"));
}

void tst_FrmMain::launchFailureTold_data()
{
    QTest::addColumn<QString>("kind");
    // When true, the program starter is replaced by one that always fails, as the system refusing
    // the start.
    QTest::addColumn<bool>("starterRefuses");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file gone") << "absent" << false << "ce fichier n'existe pas";
    QTest::newRow("HTML page stored earlier") << "page" << false << "ce fichier n'est pas exécutable";
    // A real script that the replaced starter refuses, so the failure comes from the start itself,
    // not the file.
    QTest::newRow("refused by the system") << "script" << true << "le système a refusé de le démarrer";
}

void tst_FrmMain::launchFailureTold()
{
    QFETCH(QString, kind);
    QFETCH(bool, starterRefuses);
    QFETCH(QString, reason);
    LauncherFixture f;
    QTemporaryDir dir;
    const QString path = fileOfKind(dir.path(), kind);
    // A hand-chosen path is not checked at start: the row reads "Lancer".
    f.store(QStringLiteral("PathModifie"), QStringLiteral("Lanterne"), path);
    if (starterRefuses)
        lanceva::setProgramStarter([](const QString &) { return false; });
    else
        f.useRealStarter();
    FrmMain *w = f.load();
    w->Btn_Prog_Click(5);
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));
    w->Btn_Commande_Click(0);
    // The launch failure shows one message and no file dialog.
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs.at(0).kind, QStringLiteral("message"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("title")).toString(), QStringLiteral("Lanceva"));
    const QString text = f.dialogs.at(0).request.value(QStringLiteral("text")).toString();
    // The text starts with the program's name and gives the reason and the path, so the user can
    // find the file.
    QVERIFY2(text.startsWith(QStringLiteral("Le logiciel Lanterne n'a pas pu être lancé")) && text.contains(reason)
                 && text.contains(path),
             qPrintable(text));
    // The row keeps its path: the user may put the file back.
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Lancer"));
    // The stored path is kept after a failed launch.
    QCOMPARE(f.setting(QStringLiteral("PathModifie"), QStringLiteral("Lanterne")), path);
}

// The real locate dialog starts where every file dialog does, never in the
// process's current folder.
void tst_FrmMain::locateDialogNeverInCurrentFolder()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    w->Btn_Prog_Click(5);
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    // The current folder is moved to a fresh temporary folder so that a dialog opening there would
    // show up.
    QVERIFY(QDir::setCurrent(current.path()));
    // The handler gives no answer, so the real file dialog is shown instead of a scripted one.
    platform::dialogs::ScopedHandler noAnswer([](const QString &, const QVariantMap &) { return std::optional<QVariant>(); });
    QString shown;
    QTimer look;
    look.setInterval(10);
    // The timer polls every 10 ms because the modal dialog blocks Btn_Commande_Click until it
    // closes; rejecting it lets the call return.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath();
            look.stop();
            dialog->reject();
        }
    });
    look.start();
    w->Btn_Commande_Click(0);
    // The current folder is restored before the checks, so a failing check does not leave it
    // changed.
    QDir::setCurrent(before);
    // The dialog must start in the folder every file dialog starts in when no folder or file is
    // given.
    QCOMPARE(shown, QDir(platform::fileDialogStartFolder(QString(), QString())).absolutePath());
    QVERIFY(shown != QDir(current.path()).absolutePath());
    // Rejecting the dialog counts as a cancel: the row still reads "Modifier".
    QCOMPARE(w->Btn_Commande[0]->Caption(), QStringLiteral("Modifier"));
}

void tst_FrmMain::webAddresses()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    w->Btn_Prog_Click(kAmbreloRow);
    // Command button 1 opens the selected row's web page, not a program.
    w->Btn_Commande_Click(1);
    QCOMPARE(f.opened.size(), 1);
    QCOMPARE(f.opened.at(0), QUrl(QStringLiteral("https://example.org/ambrelo/logiciels.php?valeur=1&log=ambrelo")));
    QTest::mouseClick(w->SiteA, Qt::LeftButton);
    QCOMPARE(f.opened.size(), 2);
    QCOMPARE(f.opened.at(1), QUrl(kSiteBase));
    // Neither address starts a program.
    QVERIFY(f.started.isEmpty());

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w->SiteA, &enter);
    // Hovering the site link underlines it, and leaving removes the underline.
    QVERIFY(w->SiteA->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->SiteA, &leave);
    QVERIFY(!w->SiteA->font().underline());
}

void tst_FrmMain::unusedButtonsSilent()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    w->Btn_Prog_Click(2);
    const QString title = w->Titre->Caption();
    // Every button past the catalogue's rows ignores clicks and hovering: the selection, title and
    // stored value stay those of row 2.
    for (int i = kCatalogueRows; i < FrmMain::kProgButtons; ++i) {
        QTest::mouseClick(w->Btn_Prog[i], Qt::LeftButton);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(w->Btn_Prog[i], &enter);
        QCOMPARE(w->selectedRow(), 2);
        QCOMPARE(w->Titre->Caption(), title);
    }
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("2"));
}

void tst_FrmMain::storedValues_data()
{
    QTest::addColumn<QString>("sel");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("centred");
    // Stored places are in units of a fifteenth of a pixel: 1500 and 900 give (100, 60).
    QTest::newRow("row 7, stored place") << "7" << "1500" << "900" << 7 << false;
    QTest::newRow("row 11") << "11" << "" << "" << 11 << true;
    // Row 11 is kept and row 12 falls back to 0, so the last row is 11.
    QTest::newRow("row 12 is none") << "12" << "" << "" << 0 << true;
    QTest::newRow("negative") << "-3" << "" << "" << 0 << true;
    // A number too large for an int falls back to row 0.
    QTest::newRow("huge") << "99999999999" << "" << "" << 0 << true;
    // Text that is no number falls back to row 0 and to the centred place.
    QTest::newRow("junk") << "abc" << "abc" << "xyz" << 0 << true;
    // −9000000/15 is −600000, far off every screen, so the window is centred instead.
    QTest::newRow("far away") << "4" << "-9000000" << "900" << 4 << true;
    QTest::newRow("not finite") << "4" << "nan" << "inf" << 4 << true;
}

void tst_FrmMain::storedValues()
{
    QFETCH(QString, sel);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(int, row);
    QFETCH(bool, centred);
    LauncherFixture f;
    f.store(QStringLiteral("Logiciel"), QStringLiteral("Sel"), sel);
    // An empty left means no stored place at all, and the window is centred.
    if (!left.isEmpty()) {
        f.store(QStringLiteral("Parametres"), QStringLiteral("WindowLeft"), left);
        f.store(QStringLiteral("Parametres"), QStringLiteral("WindowTop"), top);
    }
    FrmMain *w = f.load();
    QCOMPARE(w->selectedRow(), row);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre(screen.left() + (screen.width() - 716) / 2, screen.top() + (screen.height() - 514) / 2);
    if (centred)
        QCOMPARE(w->pos(), centre);
    else
        QCOMPARE(w->pos(), QPoint(left.toInt() / 15, top.toInt() / 15));
}

void tst_FrmMain::clockText()
{
    // The current default locale is kept so it can be restored once the French checks are done.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Under the French locale the clock reads day/month/year, a dash, then 24-hour time, each
    // field zero-padded.
    QCOMPARE(FrmMain::texteHorloge(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
             QStringLiteral("04/03/2026 - 05:06:07"));
    QCOMPARE(FrmMain::texteHorloge(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
             QStringLiteral("31/12/2026 - 23:59:59"));
    QLocale::setDefault(old);

    LauncherFixture f;
    FrmMain *w = f.load();
    // Clearing the caption first shows that the timer writes it again.
    w->Temps->setCaption(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!w->Temps->Caption().isEmpty(), 5000); // the timer ticks
    // \D accepts any separator, so the shape holds whatever locale the machine uses.
    static const QRegularExpression shape(QStringLiteral("^\\d\\d\\D\\d\\d\\D\\d{4} - \\d\\d\\D\\d\\d\\D\\d\\d$"));
    QVERIFY2(shape.match(w->Temps->Caption()).hasMatch(), qPrintable(w->Temps->Caption()));
}

void tst_FrmMain::drag()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    w->move(200, 150);
    const QPoint start = w->pos();
    const QPoint grab(40, 6);
    const QPointF grabGlobal = w->Entete->mapToGlobal(QPointF(grab));

    // A press and release without a move stores the unchanged place.
    sendMouse(w->Entete, QEvent::MouseButtonPress, grab);
    // A press on the header sets the drag flag to 1, and the release clears it.
    QCOMPARE(w->dragFlag(), 1);
    sendMouse(w->Entete, QEvent::MouseButtonRelease, grab);
    QCOMPARE(w->dragFlag(), 0);
    QCOMPARE(w->pos(), start);
    // The place is stored on release even without a move: (200, 150) is stored as 3000 and 2250.
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowLeft")), QString::number(start.x() * 15));
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowTop")), QString::number(start.y() * 15));

    // The grabbed point stays under the pointer, without drifting.
    sendMouse(w->Entete, QEvent::MouseButtonPress, grab);
    // Ten steps of (10, 5) from the grab point add up to (100, 50); each step moves the window by
    // the pointer's whole offset from the grab point, so no rounding piles up.
    for (int step = 1; step <= 10; ++step)
        sendMouseGlobal(w->Entete, QEvent::MouseMove, grabGlobal + QPointF(10 * step, 5 * step));
    QCOMPARE(w->pos(), start + QPoint(100, 50));
    sendMouseGlobal(w->Entete, QEvent::MouseButtonRelease, grabGlobal + QPointF(100, 50));
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowLeft")), QString::number((start.x() + 100) * 15));
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowTop")), QString::number((start.y() + 50) * 15));

    // Moves without a press do nothing; a move by the window system is
    // stored at the next release on the header.
    sendMouseGlobal(w->Entete, QEvent::MouseMove, grabGlobal + QPointF(300, 300));
    QCOMPARE(w->pos(), start + QPoint(100, 50));
    w->move(20, 30);
    sendMouse(w->Entete, QEvent::MouseButtonPress, grab);
    sendMouse(w->Entete, QEvent::MouseButtonRelease, grab);
    // After move(20, 30), a press and release on the header stores 20×15 and 30×15.
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowLeft")), QStringLiteral("300"));
    QCOMPARE(f.setting(QStringLiteral("Parametres"), QStringLiteral("WindowTop")), QStringLiteral("450"));

    // The next start opens there.
    f.window.reset();
    platform::AppInstance::release();
    // The new window reads the stored 300 and 450 back as (20, 30).
    QCOMPARE(f.load()->pos(), QPoint(20, 30));
}

void tst_FrmMain::quitButton()
{
    LauncherFixture f;
    FrmMain *w = f.load();
    // The lock file exists while the window runs.
    QVERIFY(QFile::exists(platform::AppInstance::lockPath()));
    // Button 7 does nothing; button 2 asks to end with code 0 and releases the lock.
    w->Btn_Form_Click(7); // nothing
    QVERIFY(f.ends.isEmpty());
    w->Btn_Form_Click(2);
    QCOMPARE(f.ends, QList<int>{0});
    QVERIFY(!w->isVisible());
    QVERIFY(!QFile::exists(platform::AppInstance::lockPath())); // released
}

void tst_FrmMain::secondCopy()
{
    LauncherFixture f;
    // Holding the lock from another QLockFile acts as a second running copy.
    QLockFile other(platform::AppInstance::lockPath());
    QVERIFY(other.tryLock(0));
    f.window = std::make_unique<FrmMain>();
    // Form_Load returns false when the lock is taken, shows the message and asks to end with code
    // 0.
    QVERIFY(!f.window->Form_Load());
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs.at(0).kind, QStringLiteral("message"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("text")).toString(),
             QStringLiteral("L'application est est en cours d'exécution, veuillez l'arrêter avant de la relancer !"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("title")).toString(), QStringLiteral("Lanceva"));
    QCOMPARE(f.ends, QList<int>{0});
    QVERIFY(!f.window->isVisible());
    // The refused copy stores nothing, not even the selection.
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("<absent>"));
}

void tst_FrmMain::programAsProcess()
{
    // The test looks for the built launcher only in the folder named by this environment variable.
    const QString program = qEnvironmentVariable("AMBRELO_TEST_BIN_DIR") + QStringLiteral("/lanceva");
    if (!QFile::exists(program))
        QSKIP("lanceva not built");
    testsupport::TestEnvironment env;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    // The launcher's home and configuration folders point into the test environment, and the
    // offscreen platform lets it run without a display.
    penv.insert(QStringLiteral("LANCEVA_HOME"), env.programFolder());
    penv.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configFolder());
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess lanceva;
    lanceva.setProcessEnvironment(penv);
    lanceva.start(program, {});
    QVERIFY(lanceva.waitForStarted(10000));
    const QString ini = env.configFolder() + QStringLiteral("/lanceva/lanceva.ini");
    // The ini file appearing shows that the launcher has started writing settings.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ini), 20000);
    platform::Settings::resetCache();
    // The cache is reset before each read so every attempt reads the file afresh, not an earlier
    // cached value.
    QTRY_COMPARE_WITH_TIMEOUT(
        (platform::Settings::resetCache(), platform::Settings::get(kLanceva, QStringLiteral("Logiciel"), QStringLiteral("Sel"))),
        QStringLiteral("0"), 10000);
    // The launcher must still be running after half a second: it waits in its window, not ending
    // on its own.
    QVERIFY(!lanceva.waitForFinished(500));
    QCOMPARE(lanceva.state(), QProcess::Running);
    lanceva.kill();
    lanceva.waitForFinished(5000);
}

// A fifo (named pipe) among the journals of partial files holds the
// launcher's start nowhere: it opens none (its opening would wait for a
// writer, for good), clears the killed launcher's journal after it, leaves it
// where it is and goes on to its window.
void tst_FrmMain::fifoAmongTheJournalsAsProcess()
{
    const QString program = qEnvironmentVariable("AMBRELO_TEST_BIN_DIR") + QStringLiteral("/lanceva");
    if (!QFile::exists(program))
        QSKIP("lanceva not built");
    testsupport::TestEnvironment env;
    const QString documents = env.homeFolder() + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(documents));
    // A launcher killed while saving leaves one partial file, matched by the hidden pattern below.
    QVERIFY(testsupport::killWhileSaving(documents + QStringLiteral("/liste.txt"), 1000));
    auto partials = [&] {
        return QDir(documents).entryList({QStringLiteral(".liste.txt.*")}, QDir::Files | QDir::Hidden);
    };
    QCOMPARE(partials().size(), 1);
    // Read before the killed launcher's journal, whose name sorts after theirs.
    const QStringList fifos = testsupport::fifosAmongTheJournals(env.programFolder());
    // Two fifos are placed among the journals; the launcher must step over them at start.
    QCOMPARE(fifos.size(), 2);

    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("LANCEVA_HOME"), env.programFolder());
    penv.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configFolder());
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess lanceva;
    lanceva.setProcessEnvironment(penv);
    // The guard kills the child on every exit from the test, including a failed check that returns
    // early.
    const auto ended = qScopeGuard([&] {
        if (lanceva.state() != QProcess::NotRunning) {
            lanceva.kill();
            lanceva.waitForFinished(5000);
        }
    });
    lanceva.start(program, {});
    QVERIFY(lanceva.waitForStarted(10000));
    // The partial file disappearing shows that the launcher passed the fifos and cleared the
    // killed launcher's journal.
    QTRY_VERIFY_WITH_TIMEOUT(partials().isEmpty(), 20000);
    // Its window loaded: the selection it restores is stored.
    QTRY_COMPARE_WITH_TIMEOUT(
        (platform::Settings::resetCache(), platform::Settings::get(kLanceva, QStringLiteral("Logiciel"), QStringLiteral("Sel"))),
        QStringLiteral("0"), 20000);
    lanceva.terminate();
    // terminate asks the launcher to end; it must do so within ten seconds.
    QVERIFY2(lanceva.waitForFinished(10000), "the launcher did not end when asked to");
    for (const QString &fifo : fifos) {
        struct stat st {};
        // lstat does not follow links, so each path must still be the fifo itself, neither removed
        // nor replaced.
        QVERIFY2(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode), qPrintable(fifo));
    }
}

// A settings file the launcher could not write is said once, in French,
// back in the event loop.
void tst_FrmMain::writeFailureToldOnce()
{
    LauncherFixture f;
    platform::WriteResult full;
    full.path = QStringLiteral("/home/u/.config/lanceva/lanceva.ini");
    full.failure = platform::WriteFailure::DiskFull;
    // The same failure is reported twice, but only one message must result.
    lanceva::signalerEchecEcriture(full);
    lanceva::signalerEchecEcriture(full);
    // No dialog appears during the calls; it waits for the event loop.
    QVERIFY(f.dialogs.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs.at(0).kind, QStringLiteral("message"));
    QCOMPARE(f.dialogs.at(0).request.value(QStringLiteral("text")).toString(),
             QStringLiteral("Le fichier /home/u/.config/lanceva/lanceva.ini n'a pas pu être enregistré : le disque est plein."));
}

// A launcher killed while it wrote its settings leaves a partial file beside
// them and its record, and the settings saved before as they were; the next
// launcher's start removes the partial file and the record.
void tst_FrmMain::killedLauncherWritesGoAtStart()
{
    LauncherFixture f;
    f.store(QStringLiteral("Logiciel"), QStringLiteral("Sel"), QStringLiteral("1"));
    const QDir settingsFolder(f.env.configFolder() + QStringLiteral("/lanceva"));
    const auto partialFiles = [&] {
        // The six question marks match the six-character suffix of a partial settings file.
        return settingsFolder.entryList({QStringLiteral(".lanceva.ini.??????")}, QDir::Files | QDir::Hidden);
    };
    QFile ini(settingsFolder.filePath(QStringLiteral("lanceva.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    // The write is killed in a child process so the test process survives it.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // The kill happens during the save below, so the _exit after it is only reached if the
        // kill never came.
        platform::ScopedKillDuringWrite killed(10);
        platform::Settings::save(kLanceva, QStringLiteral("Logiciel"), QStringLiteral("Sel"), QStringLiteral("2"));
        ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // The child must have ended by a signal, not by _exit.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(partialFiles().size(), 1);
    const QString record = f.env.programFolder() + QStringLiteral("/.partial-files");
    QVERIFY(QFileInfo::exists(record));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The settings file keeps its earlier bytes: the killed write never replaced it.
    QCOMPARE(ini.readAll(), before);
    ini.close();

    // Loading the window is enough to remove the partial file and the record.
    f.load();
    QVERIFY(partialFiles().isEmpty());
    QVERIFY(!QFileInfo::exists(record));
    // The selection stored before the killed write, 1, is the one kept.
    QCOMPARE(f.setting(QStringLiteral("Logiciel"), QStringLiteral("Sel")), QStringLiteral("1"));
}

AMBRELO_TEST_CLASS(tst_FrmMain)
#include "tst_FrmMain.moc"
