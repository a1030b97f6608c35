/*
 * Tests cASPI, which reads a reference TOC through the drive letter, then searches the SCSI device
 * list for a type-5 device whose disc has the same track starts, and returns that device's TOC and
 * CD-Text. deviceLists_data describes each device as an address string, a type, disc offsets and
 * an album. deviceLists turns those into ScsiDeviceEntry records, gives each device with a disc a
 * /dev/sg node holding a simulated disc, and installs the list before reading D:. Expected CD-Text
 * comes from running the same packs through ParseCdText. Two more tests check that an unreadable
 * list stops the reading before any drive is touched, and how readScsiDeviceFolder parses a folder
 * laid out like /sys/class/scsi_device.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/cASPI.h"
#include "discinfo/mMisc.h"
#include "platform/ScsiDevices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace discinfo;
using namespace testsupport;
using platform::optical::ScsiDeviceEntry;

namespace {

// Tracks start at 150, 18000 and 36000; 60000 is the lead-out.
const QList<int> kDisc{150, 18000, 36000, 60000};

QByteArray albumText(const QString &album)
{
    // The album title first, then one title per track of kDisc, and the performer under 0x81.
    return buildCdTextPacks({{0x80, {album, QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")}},
                             {0x81, {QStringLiteral("Artiste")}}});
}

DiscFixture withText(const QList<int> &offsets, const QString &album)
{
    DiscFixture disc = audioDisc(offsets);
    disc.cdTextPacks = albumText(album);
    return disc;
}

// The CD-Text string of the device holding that album, as its packs read.
QString expectedText(const QString &album) { return ParseCdText(QByteArray(4, '\0') + albumText(album)).value_or("?"); }

} // namespace

class tst_cASPI : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deviceLists_data();
    void deviceLists();
    void unreadableListSendsNothing();
    void realDeviceFolder();
};

// Each row: the drive D: (/dev/sr0, read by the player-positions reference)
// and SCSI devices at /dev/sg* nodes with their own discs.
void tst_cASPI::deviceLists_data()
{
    QTest::addColumn<QList<int>>("reference");   // disc in /dev/sr0; empty: no disc
    QTest::addColumn<QVariantList>("devices");    // per device: address string, type, disc offsets, album
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("toc");
    QTest::addColumn<QString>("text");

    // The offsets are wrapped with fromValue so deviceLists can read them back with
    // value<QList<int>>().
    auto device = [](const QString &address, int type, const QList<int> &disc, const QString &album) {
        return QVariant(QVariantList{address, type, QVariant::fromValue(disc), album});
    };
    const QString discToc = QStringLiteral("150 18000 36000 60000");

    // The devices are listed out of order; the lowest address, 1:0:0:0, is taken rather than the
    // first listed.
    QTest::newRow("two devices, same disc: first address wins")
        << kDisc
        << QVariantList{device("3:0:1:0", 5, kDisc, "Troisième"), device("1:0:0:0", 5, kDisc, "Premier"),
                        device("1:0:2:0", 5, kDisc, "Second")}
        << true << discToc << expectedText("Premier");
    // Host 23 still matches; the 0:0:0:0 device has type 0 and no disc, so it is passed over.
    QTest::newRow("sparse host numbers") << kDisc
                                         << QVariantList{device("23:0:0:0", 5, kDisc, "Clé USB"),
                                                         device("0:0:0:0", 0, {}, "")}
                                         << true << discToc << expectedText("Clé USB");
    // Only track starts are compared: a different lead-out still matches, and the device's own
    // lead-out is returned.
    QTest::newRow("lead-out differs: matches") << kDisc
                                               << QVariantList{device("0:0:0:0", 5, {150, 18000, 36000, 61234}, "Album")}
                                               << true << QStringLiteral("150 18000 36000 61234") << expectedText("Album");
    // As text "150 1000" begins "150 10000", yet the starts differ and that device isn't taken;
    // the second, with equal starts, is.
    QTest::newRow("prefix of a longer start does not match")
        << QList<int>{150, 1000, 20000}
        << QVariantList{device("0:0:0:0", 5, {150, 10000, 20000}, "Piège"),
                        device("0:0:1:0", 5, {150, 1000, 30000}, "Bon")}
        << true << QStringLiteral("150 1000 30000") << expectedText("Bon");
    // The first device's starts, 150 and 20000, begin with the reference's single start 150, but a
    // different track count rules it out.
    QTest::newRow("one-track reference matches one-track discs only")
        << QList<int>{150, 20000}
        << QVariantList{device("0:0:0:0", 5, {150, 20000, 40000}, "Piège"), device("0:0:1:0", 5, {150, 25000}, "Bon")}
        << true << QStringLiteral("150 25000") << expectedText("Bon");
    QTest::newRow("no CD-ROM type") << kDisc << QVariantList{device("0:0:0:0", 0, kDisc, "Disque dur")} << false
                                    << QString() << QString();
    // A type-5 device with no disc gets no node, so nothing can be read from it.
    QTest::newRow("CD-ROM without a node") << kDisc << QVariantList{device("0:0:0:0", 5, {}, "")} << false << QString()
                                           << QString();
    // An empty reference list leaves /dev/sr0 without a disc, so there is nothing to compare with.
    QTest::newRow("reference reading fails") << QList<int>{}
                                             << QVariantList{device("0:0:0:0", 5, kDisc, "Album")} << false
                                             << QString() << QString();
    // An empty album builds a disc without CD-Text: the reading succeeds and the text comes back
    // empty.
    QTest::newRow("matched device without CD-Text")
        << kDisc << QVariantList{device("0:0:0:0", 5, kDisc, QString())} << true << discToc << QString();
}

void tst_cASPI::deviceLists()
{
    QFETCH(QList<int>, reference);
    QFETCH(QVariantList, devices);
    QFETCH(bool, ok);
    QFETCH(QString, toc);
    QFETCH(QString, text);

    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), reference.isEmpty() ? std::nullopt : std::optional(audioDisc(reference)));
    QVector<ScsiDeviceEntry> list;
    int n = 0;
    for (const QVariant &v : devices) {
        const QVariantList d = v.toList();
        // Splits "h:c:t:l" into its four numbers in order: "23:0:0:0" gives 23, 0, 0, 0.
        const QStringList address = d[0].toString().split(QLatin1Char(':'));
        ScsiDeviceEntry e{address[0].toInt(), address[1].toInt(), address[2].toInt(), address[3].toInt(), d[1].toInt(),
                          QString()};
        const QList<int> disc = d[2].value<QList<int>>();
        // Only devices given a disc get a node and a simulated drive; n counts those alone, so
        // nodes run /dev/sg0, /dev/sg1… in list order.
        if (!disc.isEmpty()) {
            // sg nodes get no drive letter: only the device search reaches them.
            e.node = QStringLiteral("/dev/sg%1").arg(n++);
            const QString album = d[3].toString();
            drives.add(e.node, album.isEmpty() ? audioDisc(disc) : withText(disc, album));
        }
        list << e;
    }
    drives.setScsiDevices(list);

    cASPI reader;
    QCOMPARE(reader.InitMediaToc(QStringLiteral("D:")), ok);
    // TOC and text are checked only when the reading succeeds; failing rows give no expectation
    // for them.
    if (ok) {
        QCOMPARE(reader.GetTOC(), toc);
        QCOMPARE(reader.GetTEXT(), text);
    }
}

void tst_cASPI::unreadableListSendsNothing()
{
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc(kDisc));
    // nullopt: the device list cannot be read at all.
    drives.setScsiDevices(std::nullopt);
    cASPI reader;
    QVERIFY(!reader.InitMediaToc(QStringLiteral("D:")));
    // An empty log shows the list is consulted before the reference drive is opened.
    QVERIFY(drives.log().isEmpty());
}

void tst_cASPI::realDeviceFolder()
{
    // A folder laid out as /sys/class/scsi_device: addresses read as numbers.
    QTemporaryDir dir;
    // Creates <address>/device/<sub>/<node> and a type file holding the given text and a newline.
    auto make = [&](const QString &address, const QString &type, const QString &sub, const QString &node) {
        const QString device = dir.filePath(address + QStringLiteral("/device"));
        QDir().mkpath(device + QLatin1Char('/') + sub + QLatin1Char('/') + node);
        QFile file(device + QStringLiteral("/type"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(type.toLatin1() + "\n");
    };
    make(QStringLiteral("10:0:0:0"), QStringLiteral("5"), QStringLiteral("block"), QStringLiteral("sr1"));
    make(QStringLiteral("2:0:0:0"), QStringLiteral("5"), QStringLiteral("scsi_generic"), QStringLiteral("sg3"));
    // A non-numeric type, "x".
    make(QStringLiteral("2:0:0:1"), QStringLiteral("x"), QStringLiteral("block"), QStringLiteral("sda"));
    // A folder whose name isn't an address is ignored, so three entries come back, not four.
    QDir().mkpath(dir.filePath(QStringLiteral("not-an-address")));

    TestEnvironment env;
    SimulatedDrives drives;
    platform::optical::setScsiDeviceLister([&] { return platform::optical::readScsiDeviceFolder(dir.path()); });
    const auto devices = platform::optical::scsiDevices();
    QVERIFY(devices);
    // Entries come in numeric address order, 2:0:0:0, 2:0:0:1, then 10:0:0:0, although "10" sorts
    // before "2" as text.
    QCOMPARE(devices->size(), 3);
    QCOMPARE(devices->at(0), (ScsiDeviceEntry{2, 0, 0, 0, 5, QStringLiteral("/dev/sg3")}));
    // The unreadable type comes back as -1, and the sda node is not reported.
    QCOMPARE(devices->at(1), (ScsiDeviceEntry{2, 0, 0, 1, -1, QString()}));
    // Nodes under block and under scsi_generic both become /dev paths.
    QCOMPARE(devices->at(2), (ScsiDeviceEntry{10, 0, 0, 0, 5, QStringLiteral("/dev/sr1")}));
    // A missing folder gives no list at all.
    QVERIFY(!platform::optical::readScsiDeviceFolder(dir.filePath(QStringLiteral("missing"))));
}

AMBRELO_TEST_CLASS(tst_cASPI)
#include "tst_cASPI.moc"
