/*
 * Tests bsDrive, which fills drive type, space, label, serial and file-system figures for one
 * drive letter through GetInfo. Each test builds a TestEnvironment and, where needed, a simulated
 * drive at /dev/sr0 and a test volume for D: before calling GetInfo. Figures are checked after a
 * successful read and after rejected input, where the previous letter's figures must stay.
 * Property setters are all refused, WriteProperties and ReadProperties round-trip the figures
 * through a PropertyBag's text form with default values left out, and the documentation lookup
 * returns a member's help text.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/bsDrive.h"
#include "platform/DriveVolumes.h"

#include <QTemporaryDir>
#include <QTest>

using namespace discinfo;

class tst_bsDrive : public QObject {
    Q_OBJECT
private slots:
    void letters_data();
    void letters();
    void badLetterChangesNothing_data();
    void badLetterChangesNothing();
    void writesRefused();
    void persistence();
    void documentation();
};

void tst_bsDrive::letters_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("medium");  // D gets a prepared folder
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("space");   // figures other than zero

    // Type 5 is what these rows expect for the optical drive, 3 for the system volume and 1 for a
    // letter nothing answers to.
    QTest::newRow("optical with medium") << "D" << true << 5 << true;
    // Lower case is accepted and kept: Drive() returns "d".
    QTest::newRow("optical lower case") << "d" << true << 5 << true;
    QTest::newRow("optical without medium") << "D" << false << 5 << false;
    // The system volume C: is expected to have non-zero space and a file-system name.
    QTest::newRow("system volume") << "C" << false << 3 << true;
    QTest::newRow("unknown letter") << "Q" << false << 1 << false;
}

void tst_bsDrive::letters()
{
    QFETCH(QString, letter);
    QFETCH(bool, medium);
    QFETCH(int, type);
    QFETCH(bool, space);

    testsupport::TestEnvironment env;
    testsupport::SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"));
    QTemporaryDir folder;
    if (medium) {
        platform::volumes::Volume v;
        v.type = platform::volumes::kTypeOptical;
        v.folder = folder.path();
        // Total 700,000,000 with free and available both 0, a full disc, which still keeps
        // available ≤ free ≤ total.
        v.total = 700'000'000;
        v.free = 0;
        v.available = 0;
        v.label = QStringLiteral("MUSIQUE");
        v.fileSystem = QStringLiteral("iso9660");
        platform::volumes::setTestVolume(QLatin1Char('D'), v);
    }

    bsDrive drive;
    // GetInfo returns no error for every row, the unknown letter Q included; the difference shows
    // only in the figures.
    QVERIFY(!drive.GetInfo(letter));
    QCOMPARE(int(drive.DriveType()), type);
    QCOMPARE(drive.Drive(), letter);
    // The serial reads "0000-0000" whatever the letter, with or without a medium.
    QCOMPARE(drive.DriveSerial(), QStringLiteral("0000-0000"));
    QCOMPARE(drive.DriveSpaceTotal() > 0, space);
    QVERIFY(drive.DriveSpaceFree() <= drive.DriveSpaceTotal());
    QVERIFY(drive.DriveSpaceAvailable() <= drive.DriveSpaceFree());
    if (medium) {
        QCOMPARE(drive.DriveSpaceTotal(), 700'000'000.0);
        QCOMPARE(drive.DriveLabel(), QStringLiteral("MUSIQUE"));
        QCOMPARE(drive.DriveFileSystem(), QStringLiteral("iso9660"));
        QCOMPARE(platform::volumes::mountFolder(QStringLiteral("D:\\")), folder.path());
    }
    // Where the total is zero, free space is zero and the label empty too.
    if (!space) {
        QCOMPARE(drive.DriveSpaceFree(), 0.0);
        QCOMPARE(drive.DriveLabel(), QString());
    }
    if (letter == QLatin1String("C"))
        QVERIFY(!drive.DriveFileSystem().isEmpty());
}

void tst_bsDrive::badLetterChangesNothing_data()
{
    QTest::addColumn<QString>("letter");
    // An empty string, two letters and "D:" are all rejected as not a single character.
    QTest::newRow("empty") << "";
    QTest::newRow("two letters") << "DE";
    QTest::newRow("drive text") << "D:";
}

void tst_bsDrive::badLetterChangesNothing()
{
    QFETCH(QString, letter);
    testsupport::TestEnvironment env;
    bsDrive drive;
    // Reads C: first, so the rejected call has a previous state to leave as it was.
    QVERIFY(!drive.GetInfo(QStringLiteral("C")));
    const double total = drive.DriveSpaceTotal();
    const platform::ControlError e = drive.GetInfo(letter);
    // Error 8001 with this source and text is the one answer to any malformed letter.
    QCOMPARE(e.Number, 8001);
    QCOMPARE(e.Source, QStringLiteral("bsDrive.GetInfo()"));
    QCOMPARE(e.Description, QStringLiteral("Drive letter must be a single character."));
    QCOMPARE(drive.Drive(), QStringLiteral("C"));
    QCOMPARE(int(drive.DriveType()), 3);
    QCOMPARE(drive.DriveSpaceTotal(), total);
}

void tst_bsDrive::writesRefused()
{
    bsDrive drive;
    // Each setter is refused with error 382.
    const QList<platform::ControlError> errors{
        drive.setDriveType(5),         drive.setDriveSpaceFree(1),       drive.setDriveSpaceTotal(1),
        drive.setDriveSpaceAvailable(1), drive.setDriveLabel(QStringLiteral("X")),
        drive.setDriveSerial(QStringLiteral("1234-5678")), drive.setDriveFileSystem(QStringLiteral("ext4")),
        drive.setDrive(QStringLiteral("E"))};
    for (const platform::ControlError &e : errors)
        QCOMPARE(e.Number, 382);
    // After the refusals the getters still show a drive never read: type 0, letter C and no
    // serial.
    QCOMPARE(int(drive.DriveType()), 0);
    QCOMPARE(drive.Drive(), QStringLiteral("C"));
    QCOMPARE(drive.DriveSerial(), QString());
    // SetDriveLabel reports failure on a drive never read.
    QVERIFY(!drive.SetDriveLabel(QStringLiteral("NOUVEAU")));
}

void tst_bsDrive::persistence()
{
    testsupport::TestEnvironment env;
    bsDrive fresh;
    platform::PropertyBag empty;
    fresh.WriteProperties(empty);
    QVERIFY(empty.values().isEmpty()); // every field at its default

    bsDrive drive;
    QVERIFY(!drive.GetInfo(QStringLiteral("C")));
    platform::PropertyBag bag;
    drive.WriteProperties(bag);
    QCOMPARE(bag.ReadProperty(QStringLiteral("DriveType")).toInt(), 3);
    QVERIFY(!bag.contains(QStringLiteral("Drive"))); // "C" is the default

    bsDrive back;
    // The bag goes through its text form and back before ReadProperties, so the serialised text
    // must carry every written value.
    back.ReadProperties(platform::PropertyBag::fromText(bag.toText()));
    QCOMPARE(back.DriveType(), drive.DriveType());
    QCOMPARE(back.DriveSpaceTotal(), drive.DriveSpaceTotal());
    // The "0000-0000" serial read from C: survives the round trip.
    QCOMPARE(back.DriveSerial(), QStringLiteral("0000-0000"));
    QCOMPARE(back.DriveFileSystem(), drive.DriveFileSystem());
    QCOMPARE(back.Drive(), QStringLiteral("C"));
}

void tst_bsDrive::documentation()
{
    // Help texts are looked up by member name and compared word for word.
    QCOMPARE(bsDrive::documentation(QStringLiteral("DriveSpaceAvailable")),
             QStringLiteral("Returns the amount of free drive space available to the current user,in bytes."));
    QCOMPARE(bsDrive::documentation(QStringLiteral("SetDriveLabel")),
             QStringLiteral("Attempts to change the current drive's label, returns 0 if unsuccessful."));
    // An unknown member name gives an empty string.
    QCOMPARE(bsDrive::documentation(QStringLiteral("Nothing")), QString());
}

AMBRELO_TEST_CLASS(tst_bsDrive)
#include "tst_bsDrive.moc"
