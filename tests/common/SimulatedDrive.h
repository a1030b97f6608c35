#pragma once
// A simulated optical drive for tests: a disc fixture (tracks, lead-out,
// CD-Text packs) answered through the same device interface as a real drive,
// READ TOC formats 0 and 5 over the SCSI path and the CD-ROM ioctls alike.
// Every command it receives is logged, in order, so tests can check which
// reader asked what.
//
// SimulatedDrives installs a set of them: device nodes list and open as the
// drives given, and nothing else opens. When it ends, the machine has no
// drives again (the test environment's default).

#include "platform/OpticalDevice.h"
#include "platform/ScsiDevices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace testsupport {

struct SimTrack {
    int adrControl = 0x10; // ADR 1 (position data), CONTROL 0 (audio)
    platform::optical::Msf start;
};

struct DiscFixture {
    int firstTrack = 1;
    QList<SimTrack> tracks;
    platform::optical::Msf leadOut;
    int leadOutAdrControl = 0x10;
    QByteArray cdTextPacks;        // 18-byte packs; empty: no CD-Text
    bool cdTextHeaderOnly = false; // without CD-Text: a header alone rather than CHECK CONDITION 05/24/00
};

// An audio disc from frame offsets: the track starts, then the lead-out.
DiscFixture audioDisc(const QList<int> &startsAndLeadOut);

// One kind of CD-Text (0x80 title, 0x81 performer …) in one block: texts[0]
// is the album's, texts[k] that of track k.
struct CdTextField {
    int type = 0x80;
    QStringList texts;
    int block = 0;
};

// Packs as a disc holds them: the strings of each field end with a zero byte
// and run on across packs of 12 text bytes; each pack carries the track of its
// first character, the running sequence number, the block and character
// position, and its CRC.
QByteArray buildCdTextPacks(const QList<CdTextField> &fields);

class SimulatedDrive {
public:
    std::optional<DiscFixture> disc; // none: no disc in the drive
    bool failOpen = false;
    int openError = 13; // EACCES
    bool timeOutCommands = false;   // every SCSI command times out
    bool refusePassThrough = false; // SG_IO is refused (EPERM), as for a user without the right
    QStringList log;

    // Audio play state (CDROMPLAYMSF and friends).
    enum class Play { Stopped, Playing, Paused };
    Play play = Play::Stopped;
    int positionFrames = 0;
    int playEndFrames = 0;
    bool doorOpen = false;

    QString node;
    std::shared_ptr<QStringList> allLog; // the log of every drive of the set
};

class SimulatedDrives {
public:
    SimulatedDrives();
    ~SimulatedDrives();
    SimulatedDrives(const SimulatedDrives &) = delete;
    SimulatedDrives &operator=(const SimulatedDrives &) = delete;

    // Adds a drive at node ("/dev/sr0"); nodes named srN get drive letters.
    SimulatedDrive &add(const QString &node, std::optional<DiscFixture> disc = std::nullopt);
    SimulatedDrive &drive(const QString &node);

    // The kernel's SCSI device list (empty unless set; no value: unreadable).
    void setScsiDevices(std::optional<QVector<platform::optical::ScsiDeviceEntry>> devices);

    // Every command of every drive, in order, each prefixed with its node.
    QStringList log() const;
    void clearLogs();

private:
    std::map<QString, std::shared_ptr<SimulatedDrive>> m_drives;
    std::shared_ptr<std::optional<QVector<platform::optical::ScsiDeviceEntry>>> m_scsi =
        std::make_shared<std::optional<QVector<platform::optical::ScsiDeviceEntry>>>(
            QVector<platform::optical::ScsiDeviceEntry>());
    std::shared_ptr<QStringList> m_log = std::make_shared<QStringList>();
};

// A device whose every request fails (ENOSYS): tests derive from it and
// answer only what they look at.
class FailingOpticalDevice : public platform::optical::OpticalDevice {
public:
    platform::optical::ScsiResult sendCommandIn(const platform::optical::ScsiCommand &) override;
    int readTocHeader(platform::optical::TocHeader &) override { return kError; }
    int readTocEntry(int, platform::optical::TocEntry &) override { return kError; }
    int driveStatus(platform::optical::DriveStatus &) override { return kError; }
    int playMsf(const platform::optical::Msf &, const platform::optical::Msf &) override { return kError; }
    int pause() override { return kError; }
    int resume() override { return kError; }
    int stop() override { return kError; }
    int eject() override { return kError; }
    int closeTray() override { return kError; }
    int readSubChannel(platform::optical::SubChannel &) override { return kError; }

protected:
    static constexpr int kError = 38; // ENOSYS
};

// The test environment's default: no drive or SCSI device is listed and every
// node fails to open.
void installNoDrives();

} // namespace testsupport
