/*
 * Tests the layer that talks to optical drives through SG_IO: it builds READ TOC requests into an
 * sg_io_hdr, reads back the header the driver leaves behind, sends commands to a simulated drive
 * and turns TOC frame offsets into player track positions. Building requests and reading answers
 * are checked on headers filled by hand, with no device involved. The later tests set up a
 * TestEnvironment and SimulatedDrives first, and only then call openDevice, so the simulated nodes
 * already exist when it runs. CdAudioPositions is built over a device that is already open.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "platform/CdAudioPositions.h"
#include "platform/OpticalDevice.h"
#include "platform/OpticalDrives.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <scsi/sg.h>
#include <vector>

using namespace platform::optical;

namespace {

// Copies a fixed number of raw bytes into a QByteArray, so buffers can be compared with QCOMPARE
// against the expected hex strings.
QByteArray bytes(const std::uint8_t *data, int length)
{
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

// A header as the driver leaves it after a command.
struct Answer {
    // Zero-initialised, so any field the tests don't set reads as zero, as it would before the
    // driver writes its answer.
    sg_io_hdr header{};
    std::uint8_t data[64] = {};
    std::uint8_t sense[32] = {};
};

} // namespace

// The first two pairs of slots are data-driven. Each row of a _data slot runs its matching slot
// once.
class tst_OpticalDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readTocRequests_data();
    void readTocRequests();
    void answers_data();
    void answers();
    void answerDataStaysInsideTransfer();
    void simulatedDriveAnswers();
    void positionsInPlayerTerms();
    void environmentHasNoDrives();
};

// Each row pairs a TOC format and allocation length with the exact 10-byte CDB expected for them.
void tst_OpticalDevice::readTocRequests_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("allocation");
    QTest::addColumn<QByteArray>("cdb");
    QTest::newRow("format 0") << 0 << 804 << QByteArray::fromHex("43020000000000032400");
    QTest::newRow("format 5") << 5 << 4612 << QByteArray::fromHex("43020500000000120400");
}

void tst_OpticalDevice::readTocRequests()
{
    QFETCH(int, format);
    QFETCH(int, allocation);
    QFETCH(QByteArray, cdb);

    const ScsiCommand cmd = readTocCommand(format, allocation);
    std::uint8_t cdbBuffer[16] = {};
    std::vector<std::uint8_t> data(static_cast<size_t>(allocation));
    std::uint8_t sense[32] = {};
    sg_io_hdr header;
    // With every byte set to 0xEE, a field that buildSgIoRequest leaves unset fails the zero
    // checks below, for example resid, flags or status.
    std::memset(&header, 0xEE, sizeof header); // everything not set must be cleared
    buildSgIoRequest(header, cmd, cdbBuffer, data.data(), sense, 32);

    QCOMPARE(header.interface_id, int('S'));
    QCOMPARE(header.dxfer_direction, SG_DXFER_FROM_DEV);
    QCOMPARE(int(header.cmd_len), 10);
    QCOMPARE(bytes(cdbBuffer, 10), cdb);
    // The header must point at the caller's buffers rather than at copies, so the driver writes
    // straight into cdbBuffer, data and sense.
    QCOMPARE(header.cmdp, cdbBuffer);
    QCOMPARE(int(header.mx_sb_len), 32);
    QCOMPARE(header.sbp, sense);
    QCOMPARE(int(header.dxfer_len), allocation);
    QCOMPARE(header.dxferp, static_cast<void *>(data.data()));
    QCOMPARE(header.timeout, 5000u);
    QCOMPARE(header.iovec_count, 0);
    QCOMPARE(header.flags, 0u);
    QCOMPARE(header.resid, 0);
    QCOMPARE(int(header.status), 0);
}

// Rows describe what the driver reports: the ioctl return and errno, the SCSI, host and driver
// statuses, the sense bytes and how many of them were written. The last columns give the expected
// success, time-out, sense triple and error.
void tst_OpticalDevice::answers_data()
{
    QTest::addColumn<int>("ioctlReturn");
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("hostStatus");
    QTest::addColumn<int>("driverStatus");
    QTest::addColumn<QByteArray>("sense");
    QTest::addColumn<int>("senseWritten");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<QList<int>>("keyAscAscq");
    QTest::addColumn<int>("error");

    const QByteArray none;
    QTest::newRow("good") << 0 << 0 << 0 << 0 << 0 << none << 0 << true << false << QList<int>{0, 0, 0} << 0;
    QTest::newRow("no disc") << 0 << 0 << 2 << 0 << 8 << QByteArray::fromHex("700002000000000a000000003a00") << 14
                             << false << false << QList<int>{2, 0x3A, 0} << 0;
    QTest::newRow("no CD-Text") << 0 << 0 << 2 << 0 << 8 << QByteArray::fromHex("700005000000000a0000000024000000")
                                << 18 << false << false << QList<int>{5, 0x24, 0} << 0;
    QTest::newRow("descriptor sense") << 0 << 0 << 2 << 0 << 8 << QByteArray::fromHex("72053a0000000000") << 8
                                      << false << false << QList<int>{5, 0x3A, 0} << 0;
    // Only 3 sense bytes are reported as written, so the sense key is still read but ASC stays 0,
    // even though the buffer holds more.
    QTest::newRow("sense cut short") << 0 << 0 << 2 << 0 << 8 << QByteArray::fromHex("700002000000000a000000003a00")
                                     << 3 << false << false << QList<int>{2, 0, 0} << 0;
    QTest::newRow("host error") << 0 << 0 << 0 << 1 << 0 << none << 0 << false << false << QList<int>{0, 0, 0} << 0;
    QTest::newRow("time-out") << 0 << 0 << 0 << 3 << 6 << none << 0 << false << true << QList<int>{0, 0, 0} << 0;
    // When the ioctl itself fails, the errno value is what ends up in the result's error.
    QTest::newRow("ioctl refused") << -1 << EPERM << 0 << 0 << 0 << none << 0 << false << false
                                   << QList<int>{0, 0, 0} << EPERM;
}

void tst_OpticalDevice::answers()
{
    QFETCH(int, ioctlReturn);
    QFETCH(int, errnoValue);
    QFETCH(int, status);
    QFETCH(int, hostStatus);
    QFETCH(int, driverStatus);
    QFETCH(QByteArray, sense);
    QFETCH(int, senseWritten);
    QFETCH(bool, success);
    QFETCH(bool, timedOut);
    QFETCH(QList<int>, keyAscAscq);
    QFETCH(int, error);

    Answer a;
    buildSgIoRequest(a.header, readTocCommand(0, 64), a.data, a.data, a.sense, 32);
    // The sense bytes are placed after the request is built, imitating the driver filling the
    // sense buffer.
    std::memcpy(a.sense, sense.constData(), size_t(sense.size()));
    a.header.status = std::uint8_t(status);
    a.header.host_status = std::uint16_t(hostStatus);
    a.header.driver_status = std::uint16_t(driverStatus);
    a.header.sb_len_wr = std::uint8_t(senseWritten);
    const ScsiResult r = readSgIoAnswer(a.header, ioctlReturn, errnoValue, a.data, a.sense);
    QCOMPARE(r.success(), success);
    QCOMPARE(r.timedOut(), timedOut);
    QCOMPARE((QList<int>{r.senseKey, r.asc, r.ascq}), keyAscAscq);
    QCOMPARE(r.error, error);
}

void tst_OpticalDevice::answerDataStaysInsideTransfer()
{
    Answer a;
    buildSgIoRequest(a.header, readTocCommand(0, 64), a.data, a.data, a.sense, 32);
    for (int i = 0; i < 64; ++i)
        a.data[i] = std::uint8_t(i);
    // resid counts the bytes that did not arrive: 64 asked for minus 44 left gives 20 transferred.
    a.header.resid = 44; // 20 bytes came
    ScsiResult r = readSgIoAnswer(a.header, 0, 0, a.data, a.sense);
    QVERIFY(r.success());
    QCOMPARE(r.transferred, 20);
    QCOMPARE(r.data, bytes(a.data, 20));

    // A negative residue clamps to the full 64 bytes, and a residue above 64 clamps to 0 with
    // empty data.
    a.header.resid = -5; // a residue that makes no sense: never more than the buffer
    r = readSgIoAnswer(a.header, 0, 0, a.data, a.sense);
    QCOMPARE(r.transferred, 64);
    a.header.resid = 500;
    r = readSgIoAnswer(a.header, 0, 0, a.data, a.sense);
    QCOMPARE(r.transferred, 0);
    QVERIFY(r.data.isEmpty());
}

void tst_OpticalDevice::simulatedDriveAnswers()
{
    testsupport::TestEnvironment env;
    testsupport::SimulatedDrives drives;
    testsupport::DiscFixture disc = testsupport::audioDisc({150, 14262});
    disc.cdTextPacks = testsupport::buildCdTextPacks({{0x80, {QStringLiteral("A"), QStringLiteral("B")}}});
    // The disc has a lead-out at frame 14262 and one CD-Text pack. The returned reference lets the
    // test change or remove the disc while the device stays open.
    testsupport::SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"), disc);
    std::unique_ptr<OpticalDevice> device = openDevice(QStringLiteral("/dev/sr0"));
    QVERIFY(device);

    // Format 0: header, two descriptors, the lead-out as 0xAA, MSF form.
    ScsiResult r = device->sendCommandIn(readTocCommand(0, 804));
    QVERIFY(r.success());
    QCOMPARE(r.data, QByteArray::fromHex("00120101" "0010010000000200" "0010aa0000030a0c"));
    // The allocation length is honoured.
    r = device->sendCommandIn(readTocCommand(0, 6));
    QCOMPARE(r.data.size(), 6);
    // Format 5: header and 18-byte packs.
    r = device->sendCommandIn(readTocCommand(5, 4612));
    QVERIFY(r.success());
    // One CD-Text pack gives a 4-byte header plus one 18-byte pack.
    QCOMPARE(r.data.size(), 4 + 18);
    QCOMPARE(r.data.left(4), QByteArray::fromHex("00140000"));

    // With no packs, format 5 fails with the same status and sense as the "no CD-Text" row above.
    // Removing the disc then gives the "no disc" sense.
    drive.disc->cdTextPacks.clear();
    r = device->sendCommandIn(readTocCommand(5, 4612));
    QCOMPARE((QList<int>{r.scsiStatus, r.senseKey, r.asc, r.ascq}), (QList<int>{2, 5, 0x24, 0}));
    drive.disc.reset();
    r = device->sendCommandIn(readTocCommand(0, 804));
    QCOMPARE((QList<int>{r.scsiStatus, r.senseKey, r.asc, r.ascq}), (QList<int>{2, 2, 0x3A, 0}));
    // Starting from DiscOk makes sure that NoDisc below was really written by driveStatus, which
    // returns 0 even though the drive is empty.
    DriveStatus status = DriveStatus::DiscOk;
    QCOMPARE(device->driveStatus(status), 0);
    QCOMPARE(status, DriveStatus::NoDisc);
    TocHeader header;
    QCOMPARE(device->readTocHeader(header), ENOMEDIUM);
    // Destroying the device closes the node, so the log runs from "open" to "close".
    device.reset();
    QCOMPARE(drive.log.first(), QStringLiteral("open"));
    QCOMPARE(drive.log.last(), QStringLiteral("close"));

    int error = 0;
    // With failOpen set, the existing node reports EACCES. A node that was never added reports
    // ENOENT.
    drive.failOpen = true;
    QVERIFY(!openDevice(QStringLiteral("/dev/sr0"), &error));
    QCOMPARE(error, EACCES);
    QVERIFY(!openDevice(QStringLiteral("/dev/sr7"), &error));
    QCOMPARE(error, ENOENT);
}

void tst_OpticalDevice::positionsInPlayerTerms()
{
    testsupport::TestEnvironment env;
    testsupport::SimulatedDrives drives;
    // Frame offsets for three tracks followed by the lead-out. Track 1 runs 14270 - 150 = 14120
    // frames.
    testsupport::DiscFixture disc = testsupport::audioDisc({150, 14270, 27000, 45001});
    disc.firstTrack = 3; // tracks 3..5 of the disc are 1..3 for the player
    drives.add(QStringLiteral("/dev/sr0"), disc);
    std::unique_ptr<OpticalDevice> device = openDevice(QStringLiteral("/dev/sr0"));
    CdAudioPositions positions(*device);
    int count = 0;
    QCOMPARE(positions.trackCount(count), 0);
    QCOMPARE(count, 3);
    Msf msf;
    QCOMPARE(positions.trackPosition(2, msf), 0);
    QCOMPARE(msf.frames(), 14270);
    QCOMPARE(positions.trackLength(1, msf), 0);
    QCOMPARE(msf.frames(), 14120);
    // The last track ends one frame before the lead-out: 4:00.00.
    QCOMPARE(positions.trackLength(3, msf), 0);
    QCOMPARE(msf, (Msf{4, 0, 0}));
    // Player tracks are numbered 1 to 3, so 4 and 0 are out of range.
    QCOMPARE(positions.trackPosition(4, msf), EINVAL);
    QCOMPARE(positions.trackLength(0, msf), EINVAL);
}

void tst_OpticalDevice::environmentHasNoDrives()
{
    // An empty environment lists no device nodes, and opening any node fails with ENOENT.
    testsupport::TestEnvironment env;
    QVERIFY(deviceNodes().isEmpty());
    int error = 0;
    QVERIFY(!openDevice(QStringLiteral("/dev/sr0"), &error));
    QCOMPARE(error, ENOENT);
}

AMBRELO_TEST_CLASS(tst_OpticalDevice)
#include "tst_OpticalDevice.moc"
