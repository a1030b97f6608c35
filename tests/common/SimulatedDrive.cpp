/*
 * Simulates optical drives behind the platform's device listers and opener. SimulatedDrives
 * installs lambdas that list its nodes and open each as a SimulatedDevice, which shares the
 * SimulatedDrive record, so play and tray state outlive each open and close. Each device call
 * first logs itself through note(), then answers from the DiscFixture: READ TOC answers are built
 * by tocAnswer and appendAddress, and CD-Text packs come from buildCdTextPacks. installNoDrives
 * restores the empty default when the set is destroyed.
 */
#include "SimulatedDrive.h"

#include "platform/OpticalDrives.h"
#include "platform/TextFile.h"

#include <cerrno>

using namespace platform::optical;

namespace testsupport {

// Every value but the last becomes a track start, with a 0x10 ADR/CONTROL byte, and the last
// becomes the lead-out. For example, {150, 20000, 45000} gives two tracks and a lead-out at 45000;
// one value gives no tracks and just a lead-out; an empty list gives the default fixture.
DiscFixture audioDisc(const QList<int> &startsAndLeadOut)
{
    DiscFixture disc;
    for (int i = 0; i + 1 < startsAndLeadOut.size(); ++i)
        disc.tracks.append(SimTrack{0x10, Msf::fromFrames(startsAndLeadOut[i])});
    if (!startsAndLeadOut.isEmpty())
        disc.leadOut = Msf::fromFrames(startsAndLeadOut.last());
    return disc;
}

namespace {

// An MSB-first CRC-16 with polynomial 0x1021 and a zero start value; the result is inverted before
// it is returned, which is how the pack CRC is stored.
quint16 crc16(const char *bytes, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        crc ^= quint16(quint8(bytes[i])) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return quint16(~crc);
}

} // namespace

// For each field, all texts are joined with NUL terminators and cut every 12 bytes. For example,
// the texts "ABCDEFGHIJKLMN" and "X" give 17 bytes with starts {0, 15}: the pack at 0 has track 0
// and position 0, and the pack at 12 still has track 0 and position 12. The sequence number runs
// on across fields.
QByteArray buildCdTextPacks(const QList<CdTextField> &fields)
{
    QByteArray packs;
    int sequence = 0;
    for (const CdTextField &field : fields) {
        QByteArray bytes;
        QList<int> stringStart; // where each text starts within bytes
        for (const QString &text : field.texts) {
            stringStart << int(bytes.size());
            bytes += platform::Cp1252::encode(text);
            bytes += '\0';
        }
        for (int p = 0; p < bytes.size(); p += 12) {
            int track = 0;
            // Finds the last text that starts at or before p, so a pack is tagged with the track
            // of its first byte.
            while (track + 1 < stringStart.size() && stringStart[track + 1] <= p)
                ++track;
            // Position is a 4-bit field, so it is capped at 15 for long strings.
            const int position = qMin(15, p - stringStart[track]);
            QByteArray pack(18, '\0');
            pack[0] = char(field.type);
            pack[1] = char(track);
            pack[2] = char(sequence++ & 0xFF);
            // The block goes into bits 4 to 6, and the high bit stays 0.
            pack[3] = char(((field.block & 7) << 4) | position);
            const QByteArray text = bytes.mid(p, 12);
            // A short last chunk leaves the rest of the 12 text bytes at zero, from the pack's
            // initial fill.
            pack.replace(4, text.size(), text);
            const quint16 crc = crc16(pack.constData(), 16);
            pack[16] = char(crc >> 8);
            pack[17] = char(crc & 0xFF);
            packs += pack;
        }
    }
    return packs;
}

namespace {

// Always appends to the drive's own log; the shared log, when present, gets the same entry
// prefixed with the node.
void note(SimulatedDrive &drive, const QString &entry)
{
    drive.log << entry;
    if (drive.allLog)
        *drive.allLog << drive.node + QLatin1Char(' ') + entry;
}

// SCSI status 2 is CHECK CONDITION; the caller reads the key, ASC and ASCQ as sense data.
ScsiResult checkCondition(int key, int asc, int ascq)
{
    ScsiResult r;
    r.ioctlOk = true;
    r.scsiStatus = 2;
    r.driverStatus = 8; // sense data given
    r.senseKey = key;
    r.asc = asc;
    r.ascq = ascq;
    return r;
}

void appendAddress(QByteArray &out, const Msf &msf, bool asMsf)
{
    if (asMsf) {
        out += char(0);
        out += char(msf.minute);
        out += char(msf.second);
        out += char(msf.frame);
    } else {
        // LBA counts from MSF 00:02:00, so 150 frames give LBA 0 and 183 frames give LBA 33,
        // stored big-endian.
        const int lba = msf.frames() - 150;
        out += char((lba >> 24) & 0xFF);
        out += char((lba >> 16) & 0xFF);
        out += char((lba >> 8) & 0xFF);
        out += char(lba & 0xFF);
    }
}

// A two-byte big-endian length that counts the bytes after itself, then the first and last track
// numbers, then an 8-byte descriptor per track and one for the lead-out. With two tracks the
// length is 2 + 3*8 = 26.
QByteArray tocAnswer(const DiscFixture &disc, bool asMsf)
{
    QByteArray body;
    const int last = disc.firstTrack + int(disc.tracks.size()) - 1;
    body += char(disc.firstTrack);
    // With no tracks and firstTrack 1, the last track comes out as 0, and it is never negative.
    body += char(qMax(last, 0));
    for (int i = 0; i < disc.tracks.size(); ++i) {
        body += char(0);
        body += char(disc.tracks[i].adrControl);
        body += char(disc.firstTrack + i);
        body += char(0);
        appendAddress(body, disc.tracks[i].start, asMsf);
    }
    body += char(0);
    body += char(disc.leadOutAdrControl);
    body += char(kLeadOutTrack);
    body += char(0);
    appendAddress(body, disc.leadOut, asMsf);
    const int length = int(body.size());
    return QByteArray(1, char((length >> 8) & 0xFF)) + char(length & 0xFF) + body;
}

class SimulatedDevice final : public OpticalDevice {
public:
    explicit SimulatedDevice(std::shared_ptr<SimulatedDrive> drive) : m_drive(std::move(drive))
    {
        note(*m_drive, QStringLiteral("open"));
    }
    ~SimulatedDevice() override { note(*m_drive, QStringLiteral("close")); }

    ScsiResult sendCommandIn(const ScsiCommand &cmd) override
    {
        SimulatedDrive &d = *m_drive;
        // The allocation length is read big-endian from CDB bytes 7 and 8, and the format from the
        // low nibble of byte 2. They are logged before any check, so refused and timed-out
        // commands also appear in the log.
        const int allocation = (cmd.cdb[7] << 8) | cmd.cdb[8];
        const int format = cmd.cdb[2] & 0x0F;
        note(d, QStringLiteral("SCSI %1 format %2 allocation %3")
                    .arg(cmd.cdb[0], 2, 16, QLatin1Char('0'))
                    .arg(format)
                    .arg(allocation));
        // Refusal is checked before timing out, so it wins when both flags are set.
        if (d.refusePassThrough) {
            ScsiResult r;
            r.error = EPERM;
            return r;
        }
        if (d.timeOutCommands) {
            ScsiResult r;
            r.ioctlOk = true;
            r.hostStatus = 3; // DID_TIME_OUT
            return r;
        }
        if (cmd.cdb[0] != 0x43)
            return checkCondition(5, 0x20, 0); // invalid command operation code
        if (!d.disc)
            return checkCondition(2, 0x3A, 0); // medium not present
        QByteArray answer;
        if (format == 0) {
            // Bit 0x02 of CDB byte 1 chooses MSF addresses over LBA.
            answer = tocAnswer(*d.disc, cmd.cdb[1] & 0x02);
        } else if (format == 5) {
            if (d.disc->cdTextPacks.isEmpty() && !d.disc->cdTextHeaderOnly)
                return checkCondition(5, 0x24, 0); // invalid field in CDB
            // The length counts the two reserved bytes plus the packs: one 18-byte pack gives 20,
            // for a 22-byte answer. With cdTextHeaderOnly and no packs, the answer is the 4-byte
            // header alone.
            const int length = 2 + int(d.disc->cdTextPacks.size());
            answer = QByteArray(1, char((length >> 8) & 0xFF)) + char(length & 0xFF) + QByteArray(2, '\0')
                     + d.disc->cdTextPacks;
        } else {
            return checkCondition(5, 0x24, 0);
        }
        ScsiResult r;
        r.ioctlOk = true;
        // Data is cut to the smallest of the answer, the allocation and the transfer length, with
        // a negative transfer length counting as 0. An allocation of 4 returns just the header, so
        // a reader can learn the full length first.
        const int n = qMin(qMin(int(answer.size()), allocation), qMax(cmd.transferLength, 0));
        r.data = answer.left(n);
        r.transferred = n;
        return r;
    }

    int readTocHeader(TocHeader &header) override
    {
        note(*m_drive, QStringLiteral("CDROMREADTOCHDR"));
        if (!m_drive->disc)
            return ENOMEDIUM;
        header.firstTrack = m_drive->disc->firstTrack;
        header.lastTrack = qMax(m_drive->disc->firstTrack + int(m_drive->disc->tracks.size()) - 1, 0);
        return 0;
    }

    int readTocEntry(int track, TocEntry &entry) override
    {
        note(*m_drive, QStringLiteral("CDROMREADTOCENTRY %1").arg(track));
        if (!m_drive->disc)
            return ENOMEDIUM;
        const DiscFixture &disc = *m_drive->disc;
        int adrControl;
        Msf address;
        // The lead-out number is checked before the track range, so it is answered even on a disc
        // with no tracks.
        if (track == kLeadOutTrack) {
            adrControl = disc.leadOutAdrControl;
            address = disc.leadOut;
        } else {
            const int i = track - disc.firstTrack;
            if (i < 0 || i >= disc.tracks.size())
                return EINVAL;
            adrControl = disc.tracks[i].adrControl;
            address = disc.tracks[i].start;
        }
        entry.track = track;
        // The high nibble of the stored byte is the ADR and the low nibble the CONTROL.
        entry.adr = (adrControl >> 4) & 0x0F;
        entry.control = adrControl & 0x0F;
        entry.address = address;
        return 0;
    }

    int driveStatus(DriveStatus &status) override
    {
        note(*m_drive, QStringLiteral("CDROM_DRIVE_STATUS"));
        // An open tray is reported before the disc, so a disc left in the fixture reads as
        // TrayOpen.
        status = m_drive->doorOpen ? DriveStatus::TrayOpen
                 : m_drive->disc   ? DriveStatus::DiscOk
                                   : DriveStatus::NoDisc;
        return 0;
    }

    int playMsf(const Msf &start, const Msf &end) override
    {
        note(*m_drive, QStringLiteral("CDROMPLAYMSF %1 %2").arg(start.frames()).arg(end.frames()));
        if (!m_drive->disc || m_drive->doorOpen)
            return ENOMEDIUM;
        // Rejects empty or reversed ranges and ends past the lead-out. On success the position
        // starts at `start`.
        if (start.frames() < 0 || end.frames() > m_drive->disc->leadOut.frames() || end.frames() <= start.frames())
            return EINVAL;
        m_drive->play = SimulatedDrive::Play::Playing;
        m_drive->positionFrames = start.frames();
        m_drive->playEndFrames = end.frames();
        return 0;
    }

    int pause() override
    {
        note(*m_drive, QStringLiteral("CDROMPAUSE"));
        // Pause is only valid while playing, and resume only while paused; other states give
        // EINVAL without changing anything.
        if (m_drive->play != SimulatedDrive::Play::Playing)
            return EINVAL;
        m_drive->play = SimulatedDrive::Play::Paused;
        return 0;
    }

    int resume() override
    {
        note(*m_drive, QStringLiteral("CDROMRESUME"));
        if (m_drive->play != SimulatedDrive::Play::Paused)
            return EINVAL;
        m_drive->play = SimulatedDrive::Play::Playing;
        return 0;
    }

    int stop() override
    {
        note(*m_drive, QStringLiteral("CDROMSTOP"));
        // Stop succeeds in every state, even with no disc.
        m_drive->play = SimulatedDrive::Play::Stopped;
        return 0;
    }

    int eject() override
    {
        note(*m_drive, QStringLiteral("CDROMEJECT"));
        // The disc stays in the fixture, so closeTray makes it readable again; play does not
        // restart.
        m_drive->play = SimulatedDrive::Play::Stopped;
        m_drive->doorOpen = true;
        return 0;
    }

    int closeTray() override
    {
        note(*m_drive, QStringLiteral("CDROMCLOSETRAY"));
        m_drive->doorOpen = false;
        return 0;
    }

    int readSubChannel(SubChannel &subChannel) override
    {
        note(*m_drive, QStringLiteral("CDROMSUBCHNL"));
        if (!m_drive->disc || m_drive->doorOpen)
            return ENOMEDIUM;
        const DiscFixture &disc = *m_drive->disc;
        switch (m_drive->play) {
        case SimulatedDrive::Play::Playing: subChannel.audio = AudioStatus::Playing; break;
        case SimulatedDrive::Play::Paused: subChannel.audio = AudioStatus::Paused; break;
        default: subChannel.audio = AudioStatus::NoStatus; break;
        }
        const int position = m_drive->positionFrames;
        int index = 0;
        // The track is the last one starting at or before the position. With starts 150 and 10000
        // and a position of 12000, the index is 1, the track is firstTrack+1 and the relative time
        // is 2000 frames. The index field is always 1.
        for (int i = 0; i < disc.tracks.size(); ++i)
            if (disc.tracks[i].start.frames() <= position)
                index = i;
        subChannel.track = disc.tracks.isEmpty() ? 0 : disc.firstTrack + index;
        subChannel.index = 1;
        subChannel.absolute = Msf::fromFrames(position);
        subChannel.relative =
            Msf::fromFrames(disc.tracks.isEmpty() ? 0 : position - disc.tracks[index].start.frames());
        return 0;
    }

private:
    std::shared_ptr<SimulatedDrive> m_drive;
};

} // namespace

SimulatedDrives::SimulatedDrives()
{
    auto *drives = &m_drives;
    // The SCSI lister holds a copy of the shared pointer, so a later setScsiDevices is seen. The
    // other lambdas hold a raw pointer to m_drives, which is valid only while this object lives;
    // the destructor replaces them.
    setScsiDeviceLister([scsi = m_scsi] { return *scsi; });
    setDeviceLister([drives] {
        QStringList nodes;
        for (const auto &[node, drive] : *drives)
            nodes << node;
        return nodes;
    });
    setDeviceOpener([drives](const QString &node, int *error) -> std::unique_ptr<OpticalDevice> {
        const auto found = drives->find(node);
        // An unknown node gives ENOENT, and a failOpen drive gives its openError. `error` may be
        // null.
        if (found == drives->end() || found->second->failOpen) {
            if (error)
                *error = found == drives->end() ? ENOENT : found->second->openError;
            return nullptr;
        }
        if (error)
            *error = 0;
        // The device shares the drive record, so state set through one open is seen by the next
        // and by the test.
        return std::make_unique<SimulatedDevice>(found->second);
    });
}

SimulatedDrives::~SimulatedDrives() { installNoDrives(); }

SimulatedDrive &SimulatedDrives::add(const QString &node, std::optional<DiscFixture> disc)
{
    auto drive = std::make_shared<SimulatedDrive>();
    drive->node = node;
    drive->disc = std::move(disc);
    drive->allLog = m_log;
    // Adding an existing node replaces its drive. The map keeps nodes sorted, so the lister
    // returns them in order.
    m_drives[node] = drive;
    return *drive;
}

void SimulatedDrives::setScsiDevices(std::optional<QVector<ScsiDeviceEntry>> devices)
{
    *m_scsi = std::move(devices);
}

// An unknown node throws std::out_of_range from at().
SimulatedDrive &SimulatedDrives::drive(const QString &node) { return *m_drives.at(node); }

QStringList SimulatedDrives::log() const { return *m_log; }

void SimulatedDrives::clearLogs()
{
    // Clears both the combined log and every drive's own log.
    m_log->clear();
    for (auto &[node, drive] : m_drives)
        drive->log.clear();
}

ScsiResult FailingOpticalDevice::sendCommandIn(const ScsiCommand &)
{
    ScsiResult r;
    r.error = kError;
    return r;
}

void installNoDrives()
{
    // An empty but present list, unlike nullopt, which means the list could not be read.
    setScsiDeviceLister([] { return std::optional<QVector<ScsiDeviceEntry>>(QVector<ScsiDeviceEntry>()); });
    setDeviceLister([] { return QStringList(); });
    setDeviceOpener([](const QString &, int *error) -> std::unique_ptr<OpticalDevice> {
        if (error)
            *error = ENOENT;
        return nullptr;
    });
}

} // namespace testsupport
