#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

using testsupport::OrdinaryUserRun;

Q_DECLARE_METATYPE(OrdinaryUserRun)

// The rerun of a row as the ordinary user "nobody", as the checks that need a
// folder's permissions do where the tests run as root: the row ends here as
// it ended in the child, and a child that cannot start says why.
class tst_OrdinaryUserRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void childOutcome_data();
    void childOutcome();
    void startFailureSaysWhy_data();
    void startFailureSaysWhy();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

namespace {

// This process is the child of a rerun: not root, in the folders the rerun
// gave it.
bool inOrdinaryUserRun()
{
    return !testsupport::runsAsRoot() && qEnvironmentVariableIsSet("AMBRELO_TEST_OUTPUT_REDIRECT");
}

QString errorText(int error) { return QString::fromLocal8Bit(::strerror(error)); }

} // namespace

void tst_OrdinaryUserRun::childOutcome_data()
{
    QTest::addColumn<QString>("inChild"); // what the row does as the ordinary user
    QTest::addColumn<OrdinaryUserRun>("run");
    QTest::addColumn<QString>("output"); // the reason, or a part of what the child printed
    QTest::newRow("passes") << "pass" << OrdinaryUserRun::Passed << "";
    QTest::newRow("skips") << "skip" << OrdinaryUserRun::Skipped
                           << "ce dossier n'arrête pas les écritures de cet utilisateur";
    QTest::newRow("fails") << "fail" << OrdinaryUserRun::Failed << "FAIL!  : tst_OrdinaryUserRun::childOutcome(fails) "
                                                                   "échec voulu";
}

void tst_OrdinaryUserRun::childOutcome()
{
    QFETCH(QString, inChild);
    QFETCH(OrdinaryUserRun, run);
    QFETCH(QString, output);
    if (inOrdinaryUserRun()) {
        if (inChild == QLatin1String("skip"))
            QSKIP("ce dossier n'arrête pas les écritures de cet utilisateur");
        if (inChild == QLatin1String("fail"))
            QFAIL("échec voulu");
        return;
    }
    if (!testsupport::runsAsRoot())
        QSKIP("rows are run again as an ordinary user only where the tests run as root");

    QString said;
    const OrdinaryUserRun got = testsupport::rerunAsOrdinaryUser(this, said);
    if (got == OrdinaryUserRun::Unavailable)
        QSKIP(qPrintable(said));
    QCOMPARE(got, run);
    if (run == OrdinaryUserRun::Skipped)
        QCOMPARE(said, output);
    else
        QVERIFY2(said.contains(output), qPrintable(said));
}

// A child that cannot start the executable: the row is not run, and the
// reason is the system's own, for each cause.
void tst_OrdinaryUserRun::startFailureSaysWhy_data()
{
    QTest::addColumn<QString>("program"); // in a folder every user may enter
    QTest::addColumn<int>("error");
    QTest::newRow("no such executable") << "absent" << ENOENT;
    QTest::newRow("in a folder closed to others") << "ferme/programme" << EACCES;
    QTest::newRow("not a program") << "texte" << ENOEXEC;
}

void tst_OrdinaryUserRun::startFailureSaysWhy()
{
    QFETCH(QString, program);
    QFETCH(int, error);
    if (!testsupport::runsAsRoot())
        QSKIP("rows are run again as an ordinary user only where the tests run as root");

    QTemporaryDir open(QStringLiteral("/tmp/ambrelo-start-XXXXXX"));
    QVERIFY(open.isValid());
    QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                   | QFile::ExeOther));
    // A folder only root enters, holding (a link to) this very executable.
    QVERIFY(QDir(open.path()).mkdir(QStringLiteral("ferme")));
    QVERIFY(QFile::setPermissions(open.filePath(QStringLiteral("ferme")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), open.filePath(QStringLiteral("ferme/programme"))));
    // Text that every user may run, which no system starts.
    QFile text(open.filePath(QStringLiteral("texte")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("ceci n'est pas un programme\n");
    text.close();
    QVERIFY(text.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                | QFile::ExeOther));

    const QString path = open.filePath(program);
    QString said;
    const OrdinaryUserRun got = testsupport::rerunAsOrdinaryUser(this, said, path);
    QCOMPARE(got, OrdinaryUserRun::Unavailable);
    if (said.startsWith(QLatin1String("no ordinary user")))
        QSKIP(qPrintable(said));
    QCOMPARE(said, QStringLiteral("the ordinary user \"nobody\" cannot start %1: %2").arg(path, errorText(error)));
}

AMBRELO_TEST_CLASS(tst_OrdinaryUserRun)
#include "tst_OrdinaryUserRun.moc"
