#include "TestSupport.h"

#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The program started as real processes: the first shows its window and keeps
// running; a second copy on the same folders rewrites french.lng and ends at once.
class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyEndsAtOnce();
    void killedSaveLeftoversGoAtStart();
    void fifoAmongTheJournalsHoldsNothing();

private:
    static QString program()
    {
        return qEnvironmentVariable("AMBRELO_TEST_BIN_DIR") + QStringLiteral("/ambrelo");
    }
};

void tst_Startup::secondCopyEndsAtOnce()
{
    if (!QFile::exists(program()))
        QSKIP("program not built");
    testsupport::TestEnvironment env;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("AMBRELO_HOME"), env.programFolder());
    penv.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configFolder());
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(penv);
    first.start(program(), {});
    QVERIFY(first.waitForStarted(10000));

    // The first copy has loaded its main window once the folder movies exists.
    const QString french = env.programFolder() + QStringLiteral("/Langues/french.lng");
    QTRY_VERIFY_WITH_TIMEOUT(QDir(env.programFolder() + QStringLiteral("/movies")).exists(), 20000);
    QCOMPARE(first.state(), QProcess::Running);
    const auto lines = platform::TextFile::readLines(french);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 145);

    QVERIFY(QFile::remove(french));
    QProcess second;
    second.setProcessEnvironment(penv);
    second.start(program(), {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QFile::exists(french)); // rewritten before it ended
    QCOMPARE(first.state(), QProcess::Running);

    // A copy with folders of its own runs side by side.
    testsupport::TestEnvironment other;
    QProcessEnvironment oenv = penv;
    oenv.insert(QStringLiteral("AMBRELO_HOME"), other.programFolder());
    oenv.insert(QStringLiteral("XDG_CONFIG_HOME"), other.configFolder());
    QProcess third;
    third.setProcessEnvironment(oenv);
    third.start(program(), {});
    QVERIFY(third.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QDir(other.programFolder() + QStringLiteral("/movies")).exists(), 20000);
    QVERIFY(!third.waitForFinished(500));
    QCOMPARE(third.state(), QProcess::Running);

    third.kill();
    third.waitForFinished(5000);
    first.kill();
    first.waitForFinished(5000);
}

// A copy killed while it saved a jacket left a partial jacket file and its
// scratch folder; the next start removes both, and keeps the user's file of
// the same name shape and the scratch folder of a copy that still runs.
void tst_Startup::killedSaveLeftoversGoAtStart()
{
    if (!QFile::exists(program()))
        QSKIP("program not built");
    testsupport::TestEnvironment env;
    auto put = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1000, 'x')) == 1000;
    };
    const QString jaquettes = env.programFolder() + QStringLiteral("/jaquettes");
    const QString users = jaquettes + QStringLiteral("/.Nuits blanches.audiocd.Xy12Zw");
    QVERIFY(put(users));

    // The killed copy: this process's child, killed while it writes.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        QCoreApplication::setApplicationName(QStringLiteral("Ambrelo"));
        platform::ScratchFolder scratch(QStringLiteral("jaquette"));
        QFile database(scratch.filePath(QStringLiteral("jaquette.audiocd")));
        bool ok = scratch.isValid() && database.open(QIODevice::WriteOnly) && database.write("d") == 1;
        database.close();
        platform::UserFileStream jacket(jaquettes + QStringLiteral("/Nuits blanches.audiocd"));
        ok = ok && jacket.open(QIODevice::WriteOnly) && jacket.write(QByteArray(1000, 'j')) == 1000;
        if (!ok)
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status));
    auto partials = [&] {
        return QDir(jaquettes).entryList({QStringLiteral(".Nuits blanches.audiocd.*")}, QDir::Files | QDir::Hidden);
    };
    auto scratchFolders = [&] {
        return QDir(env.tempFolder()).entryList({QStringLiteral("ambrelo-jaquette-*")}, QDir::Dirs | QDir::Hidden);
    };
    QCOMPARE(partials().size(), 2);
    QCOMPARE(scratchFolders().size(), 1);

    const QString running = env.tempFolder() + QStringLiteral("/ambrelo-jaquette-Ef56Gh");
    QVERIFY(put(running + QStringLiteral("/jaquette.audiocd")));
    QLockFile owner(running + QStringLiteral("/.owner.lock")); // this process stands for the running copy
    QVERIFY(owner.tryLock(0));

    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess copy;
    copy.setProcessEnvironment(penv);
    copy.start(program(), {});
    QVERIFY(copy.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QDir(env.programFolder() + QStringLiteral("/movies")).exists(), 20000);
    // They go once the window is on screen.
    QTRY_COMPARE_WITH_TIMEOUT(partials(), QStringList{QFileInfo(users).fileName()}, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(scratchFolders(), QStringList{QFileInfo(running).fileName()}, 20000);
    copy.kill();
    copy.waitForFinished(5000);

    QVERIFY(QFile::exists(running + QStringLiteral("/jaquette.audiocd")));
}

// A fifo (named pipe) among the journals of partial files holds the start
// nowhere: the start opens none (its opening would wait for a writer, for
// good), clears the killed copy's journal after it, leaves it where it is,
// and the program ends when asked to.
void tst_Startup::fifoAmongTheJournalsHoldsNothing()
{
    if (!QFile::exists(program()))
        QSKIP("program not built");
    testsupport::TestEnvironment env;
    const QString jaquettes = env.programFolder() + QStringLiteral("/jaquettes");
    QVERIFY(QDir().mkpath(jaquettes));
    QVERIFY(testsupport::killWhileSaving(jaquettes + QStringLiteral("/Nuits blanches.audiocd"), 1000));
    auto partials = [&] {
        return QDir(jaquettes).entryList({QStringLiteral(".Nuits blanches.audiocd.*")}, QDir::Files | QDir::Hidden);
    };
    QCOMPARE(partials().size(), 1);
    // Read before the killed copy's journal, whose name sorts after theirs.
    const QStringList fifos = testsupport::fifosAmongTheJournals(env.programFolder());
    QCOMPARE(fifos.size(), 2);

    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess copy;
    copy.setProcessEnvironment(penv);
    const auto ended = qScopeGuard([&] {
        if (copy.state() != QProcess::NotRunning) {
            copy.kill();
            copy.waitForFinished(5000);
        }
    });
    copy.start(program(), {});
    QVERIFY(copy.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(partials().isEmpty(), 20000);
    copy.terminate();
    QVERIFY2(copy.waitForFinished(10000), "the program did not end when asked to");
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    for (const QString &fifo : fifos) {
        struct stat st {};
        QVERIFY2(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode), qPrintable(fifo));
    }
}

AMBRELO_TEST_CLASS(tst_Startup)
#include "tst_Startup.moc"
