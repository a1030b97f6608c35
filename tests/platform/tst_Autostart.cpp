#include "TestSupport.h"

#include "platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace platform;

namespace {
QString entryText(const QString &name)
{
    QFile f(autostartEntryPath(name));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

// The per-user autostart entry.
class tst_Autostart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/ambrelo" << "/usr/bin/ambrelo";
        QTest::newRow("blank") << "/opt/my app/ambrelo" << "\"/opt/my app/ambrelo\"";
        QTest::newRow("double quote") << "/opt/a\"b/x" << "\"/opt/a\\\\\"b/x\"";
        QTest::newRow("dollar") << "/opt/a$b" << "\"/opt/a\\\\$b\"";
        QTest::newRow("backtick") << "/opt/a`b" << "\"/opt/a\\\\`b\"";
        QTest::newRow("backslash") << "/opt/a\\b" << "\"/opt/a\\\\\\\\b\"";
        QTest::newRow("percent") << "/opt/100%/x" << "/opt/100%%/x";
        QTest::newRow("blank and percent") << "/opt/a b%" << "\"/opt/a b%%\"";
        QTest::newRow("single quote") << "/opt/it's" << "\"/opt/it's\"";
        QTest::newRow("control character") << "/opt/a\nb" << "";
    }
    void execQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(desktopExecValue(program), exec);
    }

    void tickClearTickLeavesOneEntry()
    {
        testsupport::TestEnvironment env;
        QCOMPARE(autostartFolder(), env.configFolder() + QStringLiteral("/autostart"));
        const QString program = QStringLiteral("/opt/my app/ambrelo");
        QVERIFY(AddToStartup(QStringLiteral("Ambrelo"), QStringLiteral("/old/place/ambrelo")));
        QVERIFY(RemoveFromStartup(QStringLiteral("Ambrelo")));
        QVERIFY(!QFile::exists(autostartEntryPath(QStringLiteral("Ambrelo"))));
        QVERIFY(AddToStartup(QStringLiteral("Ambrelo"), QStringLiteral("/old/place/ambrelo")));
        // A moved program rewrites the entry with its new path.
        QVERIFY(AddToStartup(QStringLiteral("Ambrelo"), program));
        QCOMPARE(QDir(autostartFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Ambrelo.desktop"}));
        QCOMPARE(entryText(QStringLiteral("Ambrelo")),
                 QStringLiteral("[Desktop Entry]\nType=Application\nName=Ambrelo\nExec=\"/opt/my app/ambrelo\"\n"));
        // Removing an entry that is absent is no failure.
        QVERIFY(RemoveFromStartup(QStringLiteral("Ambrelo")));
        QVERIFY(RemoveFromStartup(QStringLiteral("Ambrelo")));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("folder part") << "../Ambrelo";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("hidden") << ".Ambrelo";
        QTest::newRow("control") << "Amb\trelo";
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        testsupport::TestEnvironment env;
        QString error;
        QVERIFY(!AddToStartup(name, QStringLiteral("/usr/bin/ambrelo"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!RemoveFromStartup(name));
        QVERIFY(!QDir(autostartFolder()).exists() || QDir(autostartFolder()).isEmpty());
    }

    void unwritableFolderIsReported()
    {
        testsupport::TestEnvironment env;
        // A file where the folder should be: fails for root too.
        QFile blocker(autostartFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!AddToStartup(QStringLiteral("Ambrelo"), QStringLiteral("/usr/bin/ambrelo"), &error));
        QVERIFY(error.contains(QStringLiteral("autostart")));
        QVERIFY(RemoveFromStartup(QStringLiteral("Ambrelo")));
    }
};

AMBRELO_TEST_CLASS(tst_Autostart)
#include "tst_Autostart.moc"
