/*
 * Checks the autostart helpers in platform in three groups. The first is how a program path
 * becomes the Exec value of a desktop entry. The second is the add, replace and remove cycle of
 * one named entry. The third is the cases where adding is refused with a reason. Each case that
 * writes makes its own TestEnvironment, so the autostart folder lies under that environment's
 * config folder.
 */
#include "TestSupport.h"

#include "platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The per-user autostart entry: written whole, replaced, removed, its Exec
// value quoted so that a path starts that one program.
class tst_Autostart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execValue_data();
    void execValue();
    void addReplaceRemove();
    void failures();
};

void tst_Autostart::execValue_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    // Each row gives a path and its Exec value: the path in double quotes with percent doubled,
    // and quote, dollar and backquote each preceded by two backslashes while a backslash becomes
    // four; a line feed or an empty path gives an empty value.
    QTest::newRow("plain") << "/usr/bin/lanceva" << "\"/usr/bin/lanceva\"";
    QTest::newRow("blank") << "/opt/mes programmes/lanceva" << "\"/opt/mes programmes/lanceva\"";
    QTest::newRow("percent") << "/opt/100%/lanceva" << "\"/opt/100%%/lanceva\"";
    QTest::newRow("quote and dollar") << "/opt/a\"b$c/x" << "\"/opt/a\\\\\"b\\\\$c/x\"";
    QTest::newRow("backquote") << "/opt/`id`" << "\"/opt/\\\\`id\\\\`\"";
    QTest::newRow("backslash") << "/opt/a\\b" << "\"/opt/a\\\\\\\\b\"";
    QTest::newRow("line feed") << "/opt/a\nb" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_Autostart::execValue()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(platform::desktopExecValue(program), exec);
}

void tst_Autostart::addReplaceRemove()
{
    testsupport::TestEnvironment env;
    // The entry folder is autostart inside the environment's config folder.
    QCOMPARE(platform::autostartFolder(), env.configFolder() + QStringLiteral("/autostart"));
    const QString entry = platform::autostartEntryPath(QStringLiteral("Essai"));
    QVERIFY(platform::RemoveFromStartup(QStringLiteral("Essai"))); // nothing there: no failure
    QVERIFY(platform::AddToStartup(QStringLiteral("Essai"), QStringLiteral("/ancien/essai")));
    // A second add under the same name replaces the entry, so the file holds only the newer path.
    QVERIFY(platform::AddToStartup(QStringLiteral("Essai"), QStringLiteral("/nouveau/essai")));
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    QCOMPARE(text, QStringLiteral("[Desktop Entry]\nType=Application\nName=Essai\nExec=\"/nouveau/essai\"\n"
                                  "X-GNOME-Autostart-enabled=true\n"));
    // The replace leaves exactly one file, named after the entry with .desktop appended.
    QCOMPARE(QDir(platform::autostartFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Essai.desktop")});
    QVERIFY(platform::RemoveFromStartup(QStringLiteral("Essai")));
    QVERIFY(!QFile::exists(entry));
}

void tst_Autostart::failures()
{
    testsupport::TestEnvironment env;
    QString reason;
    // A name that climbs out of the folder with .. is refused, and so is a path with a line feed,
    // each with a reason.
    QVERIFY(!platform::AddToStartup(QStringLiteral("../dehors"), QStringLiteral("/x"), &reason));
    QVERIFY(!reason.isEmpty());
    reason.clear();
    QVERIFY(!platform::AddToStartup(QStringLiteral("Essai"), QStringLiteral("/a\nb"), &reason));
    QVERIFY(!reason.isEmpty());

    // "autostart" is a file: nothing can be written under it, even as root.
    QFile blocker(platform::autostartFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    reason.clear();
    QVERIFY(!platform::AddToStartup(QStringLiteral("Essai"), QStringLiteral("/x"), &reason));
    // The reason names the folder that could not be used, and removing still reports success since
    // no entry exists.
    QVERIFY(reason.contains(platform::autostartFolder()));
    QVERIFY(platform::RemoveFromStartup(QStringLiteral("Essai"))); // nothing to remove
}

AMBRELO_TEST_CLASS(tst_Autostart)
#include "tst_Autostart.moc"
