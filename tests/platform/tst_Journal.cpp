#include "LogCapture.h"
#include "TestSupport.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using platform::Settings;

class tst_Journal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void swallowedFailureLeavesOneLine();
};

void tst_Journal::swallowedFailureLeavesOneLine()
{
    // A settings file that exists but cannot be read: every value reads as its
    // default and nobody is told, so the log keeps the cause, once, in the
    // platform's category, naming the file. Reading a good file logs nothing.
    testsupport::TestEnvironment env;
    QVERIFY(Settings::save(QStringLiteral("Lisible"), QStringLiteral("Header"), QStringLiteral("Jaquette"),
                           QStringLiteral("2")));
    const QString path = Settings::filePath(QStringLiteral("Ambrelo"));
    // A folder where the file should be: it opens, but no byte can be read
    // from it, whoever runs the test.
    QVERIFY(QDir().mkpath(path));
    Settings::resetCache();

    logcapture::LogCapture log;
    QCOMPARE(Settings::get(QStringLiteral("Lisible"), QStringLiteral("Header"), QStringLiteral("Jaquette")),
             QStringLiteral("2"));
    QCOMPARE(log.warnings("ambrelo.platform"), QStringList());

    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Header"), QStringLiteral("Jaquette"),
                           QStringLiteral("défaut")),
             QStringLiteral("défaut"));
    QCOMPARE(Settings::get(QStringLiteral("Ambrelo"), QStringLiteral("Header"), QStringLiteral("Ligne"),
                           QStringLiteral("0")),
             QStringLiteral("0"));
    const QStringList warnings = log.warnings("ambrelo.platform");
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QFileInfo(path).fileName()), qPrintable(warnings.first()));
}

AMBRELO_TEST_CLASS(tst_Journal)
#include "tst_Journal.moc"
