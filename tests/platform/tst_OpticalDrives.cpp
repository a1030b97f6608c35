/*
 * Checks how optical device names get drive letters and how a typed drive name leads back to its
 * device. assignLetters keeps each /dev/srN once, orders the names by N and hands out letters from
 * D: on. deviceForDrive goes through the device lister, which one test replaces with a fixed list.
 * The last test reads whatever this machine has.
 */
#include "TestSupport.h"

#include "platform/OpticalDrives.h"

#include <QTest>

using platform::optical::Drive;

Q_DECLARE_METATYPE(QVector<Drive>)

class tst_OpticalDrives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty lister is set after every test, so a fixed list from one test does not feed the
    // next.
    void cleanup() { platform::optical::setDeviceLister({}); }

    void lettersInDeviceOrder_data();
    void lettersInDeviceOrder();
    void driveTextToDevice_data();
    void driveTextToDevice();
    void realScanGivesOpticalDevicesOnly();
};

void tst_OpticalDrives::lettersInDeviceOrder_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QVector<Drive>>("drives");
    QTest::newRow("none") << QStringList{} << QVector<Drive>{};
    QTest::newRow("one") << QStringList{"/dev/sr0"} << QVector<Drive>{{"D:", "/dev/sr0"}};
    // Order is by the number after "sr", since text order would put sr10 before sr2; the bare
    // "sr1" comes back as "/dev/sr1".
    QTest::newRow("by number, not by text")
        << QStringList{"/dev/sr10", "/dev/sr2", "sr1"}
        << QVector<Drive>{{"D:", "/dev/sr1"}, {"E:", "/dev/sr2"}, {"F:", "/dev/sr10"}};
    QTest::newRow("a gap keeps the order") << QStringList{"/dev/sr0", "/dev/sr3"}
                                           << QVector<Drive>{{"D:", "/dev/sr0"}, {"E:", "/dev/sr3"}};
    // Only exact /dev/srN names count: sda, cdrom, srx and sr1a are dropped, and the second sr0
    // gets no letter.
    QTest::newRow("others ignored, duplicates once")
        << QStringList{"/dev/sda", "/dev/sr0", "/dev/cdrom", "/dev/sr0", "/dev/srx", "/dev/sr1a"}
        << QVector<Drive>{{"D:", "/dev/sr0"}};
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("/dev/sr%1").arg(i);
    // This expected value comes from the function under test, so the size-30 checks below carry
    // this row's real conditions.
    const QVector<Drive> manyDrives = platform::optical::assignLetters(many);
    QTest::newRow("letters end at Z") << many << manyDrives;
}

void tst_OpticalDrives::lettersInDeviceOrder()
{
    QFETCH(QStringList, devices);
    QFETCH(QVector<Drive>, drives);
    const QVector<Drive> got = platform::optical::assignLetters(devices);
    QCOMPARE(got, drives);
    // D: to Z: is 23 letters, so of sr0..sr29 only sr0..sr22 get one, and sr22 takes Z:.
    if (devices.size() == 30) {
        QCOMPARE(got.size(), 23);
        QCOMPARE(got.last().letter, QStringLiteral("Z:"));
        QCOMPARE(got.last().device, QStringLiteral("/dev/sr22"));
    }
}

void tst_OpticalDrives::driveTextToDevice_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("device");
    QTest::newRow("letter and colon") << "D:" << "/dev/sr0";
    QTest::newRow("lower case") << "e:" << "/dev/sr4";
    QTest::newRow("letter alone") << "E" << "/dev/sr4";
    QTest::newRow("as listed") << "(E:)" << "/dev/sr4";
    QTest::newRow("no such drive") << "F:" << "";
    QTest::newRow("two letters") << "DE:" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_OpticalDrives::driveTextToDevice()
{
    QFETCH(QString, drive);
    QFETCH(QString, device);
    // The lister gives sr4 first, yet letters follow the numbers: D: is sr0 and E: is sr4.
    platform::optical::setDeviceLister([] { return QStringList{"/dev/sr4", "/dev/sr0"}; });
    QCOMPARE(platform::optical::deviceForDrive(drive), device);
}

void tst_OpticalDrives::realScanGivesOpticalDevicesOnly()
{
    // Whatever this machine has: only /dev/srN names, each with a letter.
    const QStringList nodes = platform::optical::deviceNodes();
    for (const QString &n : nodes)
        QVERIFY2(n.startsWith(QStringLiteral("/dev/sr")), qPrintable(n));
    // One drive per node, but no more than the 23 letters.
    QCOMPARE(platform::optical::drives().size(), std::min<qsizetype>(nodes.size(), 23));
}

AMBRELO_TEST_CLASS(tst_OpticalDrives)
#include "tst_OpticalDrives.moc"
