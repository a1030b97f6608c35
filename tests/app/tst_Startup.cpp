#include "TestSupport.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

// The program started as real processes: the first shows its window and keeps
// running; a second copy on the same folders rewrites french.lng and ends at once.
class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyEndsAtOnce();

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

AMBRELO_TEST_CLASS(tst_Startup)
#include "tst_Startup.moc"
