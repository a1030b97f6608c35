// The launcher's own hooks start fresh in each test environment, as the
// program's do (tests/app/tst_ProcessState): the next environment starts
// programs and shows its icon the desktop's way again. (The program ender's
// own way leaves the event loops, which no test may do.)
#include "TestSupport.h"

#include "launcher/LauncherSeams.h"
#include "launcher/TrayHost.h"

#include <QTest>

class tst_LauncherState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextEnvironmentStartsFresh()
    {
        int calls = 0;
        testsupport::TestEnvironment left;
        lanceva::setProgramStarter([&calls](const QString &) {
            ++calls;
            return true;
        });
        lanceva::setTrayHostFactory([&calls]() -> std::unique_ptr<lanceva::TrayHost> {
            ++calls;
            return nullptr;
        });
        QVERIFY(lanceva::lancerProgramme(QString()));
        QVERIFY(!lanceva::creerTrayHost());
        QCOMPARE(calls, 2);

        testsupport::TestEnvironment next;
        // An empty path starts nothing the desktop's way.
        QVERIFY(!lanceva::lancerProgramme(QString()));
        QVERIFY(lanceva::creerTrayHost());
        QCOMPARE(calls, 2);
    }
};

AMBRELO_TEST_CLASS(tst_LauncherState)
#include "tst_LauncherState.moc"
