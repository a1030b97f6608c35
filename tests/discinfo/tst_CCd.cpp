/*
 * Checks that CCd, given a drive letter, reads the simulated disc's table of contents and gives
 * the CDDB disc ID, disc length, track count and query string, plus an error code when it cannot.
 * Each test creates a TestEnvironment and SimulatedDrives and adds a disc before constructing CCd
 * and calling Init, so that Init finds the drive. The cases trace one ID by hand and cover refused
 * or unknown drives, an empty or missing disc, the digit sum wrapping, and a call made after Init.
 * A last case checks that the ID matches CalMediaID over the TOC that cSPTI reads.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/CCd.h"
#include "discinfo/DiscIdentifier.h"
#include "discinfo/cSPTI.h"

#include <QTest>

#include <cerrno>

using namespace discinfo;
using namespace testsupport;

class tst_CCd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExample();
    void driveCannotBeOpened_data();
    void driveCannotBeOpened();
    void discWithoutTracks();
    void digitSumWraps();
    void loadOutsideInit();
    void agreesWithPassThroughReader_data();
    void agreesWithPassThroughReader();
};

void tst_CCd::workedExample()
{
    TestEnvironment env;
    SimulatedDrives drives;
    // Starts 0:02.00, 3:10.20, 6:00.00; the last track lasts 4:00.00 as the
    // player reports it, so the lead-out is 10:00.01 (45001).
    SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 14270, 27000, 45001}));
    CCd cd;
    // Before Init there is no ID, only the placeholder text.
    QCOMPARE(cd.DiscID(), QStringLiteral("(unavailable)"));
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.ErrorCode(), 0);
    // Start seconds 2, 190 and 360 have digit sums 2, 10 and 9, 21 in all (0x15). The length 600 −
    // 2 = 598 is 0x0256 and there are 3 tracks, which gives 15 0256 03.
    QCOMPARE(cd.DiscID(), QStringLiteral("15025603"));
    QCOMPARE(cd.DiscLength(), 598);
    QCOMPARE(cd.QueryString(), QStringLiteral("cddb query 15025603 3 150 14270 27000 600"));
    // Init opens the drive once and leaves it closed.
    QCOMPARE(drive.log.last(), QStringLiteral("close"));
    QCOMPARE(drive.log.count(QStringLiteral("open")), 1);
}

void tst_CCd::driveCannotBeOpened_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("failOpen");
    QTest::addColumn<int>("error");
    QTest::newRow("open refused") << "D:" << true << EACCES;
    // Only one drive is simulated, so this letter gives ENODEV even though its failOpen is false.
    QTest::newRow("no such letter") << "F:" << false << ENODEV;
}

void tst_CCd::driveCannotBeOpened()
{
    QFETCH(QString, drive);
    QFETCH(bool, failOpen);
    QFETCH(int, error);
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 20000})).failOpen = failOpen;
    CCd cd;
    cd.Init(drive);
    QCOMPARE(cd.ErrorCode(), error);
    QCOMPARE(cd.DiscID(), QStringLiteral("(unavailable)"));
    // With no TOC the query string falls back to this French message.
    QCOMPARE(cd.QueryString(), QStringLiteral("Le Lecteur n'est pas disponible"));
}

void tst_CCd::discWithoutTracks()
{
    TestEnvironment env;
    SimulatedDrives drives;
    SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 14270, 27000, 45001}));
    CCd cd;
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.DiscID(), QStringLiteral("15025603"));

    // A disc of no track: the length of track 0 cannot be read. The error is
    // kept (closing the drive does not clear it) and the ID stays.
    drive.disc = DiscFixture();
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.ErrorCode(), EINVAL);
    QCOMPARE(cd.DiscID(), QStringLiteral("15025603"));
    QCOMPARE(cd.TrackCount(), qint16(0));
    // With no tracks the query string still uses the kept ID, followed by a count and a length of
    // zero.
    QCOMPARE(cd.QueryString(), QStringLiteral("cddb query 15025603 0 0"));

    // No disc at all: the track count fails.
    drive.disc.reset();
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.ErrorCode(), ENOMEDIUM);
}

void tst_CCd::digitSumWraps()
{
    // Ten tracks whose start seconds each have the digit sum 26: 260 in all,
    // 260 mod 255 = 5.
    QList<int> offsets;
    for (int seconds : {3599, 3689, 3698, 3779, 3788, 3797, 3869, 3878, 3887, 3896})
        offsets << seconds * 75;
    offsets << 4200 * 75 + 1;
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc(offsets));
    CCd cd;
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.ErrorCode(), 0);
    // Checking the prefix alone first makes a wrong wrap show up with the whole ID in the message.
    QVERIFY2(cd.DiscID().startsWith(QLatin1String("05")), qPrintable(cd.DiscID()));
    QCOMPARE(cd.DiscID(), QStringLiteral("0502590a")); // 4200 − 3599 = 601 = 0x259
}

void tst_CCd::loadOutsideInit()
{
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 20000}));
    CCd cd;
    // Init leaves the drive closed, so a later LoadCDInfo has no open handle and fails with EBADF.
    cd.Init(QStringLiteral("D:"));
    QCOMPARE(cd.LoadCDInfo(), QString());
    QCOMPARE(cd.ErrorCode(), EBADF);
}

void tst_CCd::agreesWithPassThroughReader_data()
{
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("one track") << QList<int>{150, 14262};
    QTest::newRow("worked example") << QList<int>{150, 14270, 27000, 45001};
    QList<int> many;
    for (int i = 0; i <= 99; ++i)
        many << 150 + i * 2999;
    QTest::newRow("99 tracks") << many;
    // A first track starting well past 150 frames checks that the length subtracts the real first
    // start.
    QTest::newRow("late first track") << QList<int>{32000, 40000, 41234, 250000};
}

void tst_CCd::agreesWithPassThroughReader()
{
    QFETCH(QList<int>, offsets);
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc(offsets));
    cSPTI spti;
    QVERIFY(spti.InitMediaToc(QStringLiteral("D:")));
    QVERIFY(!spti.GetTOC().isEmpty());
    CCd cd;
    cd.Init(QStringLiteral("D:"));
    // Both readers must turn the same disc into the same ID.
    QCOMPARE(cd.DiscID(), CalMediaID(spti.GetTOC()));
}

AMBRELO_TEST_CLASS(tst_CCd)
#include "tst_CCd.moc"
