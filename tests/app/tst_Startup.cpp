#include "TestSupport.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>

// The program started as real processes: the first shows its window and keeps
// running; a second copy on the same folders rewrites french.lng and ends at once.
class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyEndsAtOnce();
    void killedSaveLeftoversGoAtStart();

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
// scratch folder; the next start removes both, and keeps the scratch folder
// of a copy that still runs.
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
    const QString partial = env.programFolder() + QStringLiteral("/jaquettes/.Nuits blanches.audiocd.Xy12Zw");
    const QString killed = env.tempFolder() + QStringLiteral("/ambrelo-jaquette-Ab34Cd");
    const QString running = env.tempFolder() + QStringLiteral("/ambrelo-jaquette-Ef56Gh");
    QVERIFY(put(partial));
    QVERIFY(put(killed + QStringLiteral("/jaquette.audiocd")));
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
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(partial) && !QFileInfo::exists(killed), 20000);
    copy.kill();
    copy.waitForFinished(5000);

    QVERIFY(QFile::exists(running + QStringLiteral("/jaquette.audiocd")));
}

AMBRELO_TEST_CLASS(tst_Startup)
#include "tst_Startup.moc"
