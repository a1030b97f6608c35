/*
 * Opens CD drives and drives them through the Linux CD-ROM ioctls and the SG_IO pass-through
 * behind the OpticalDevice interface. openDevice uses the opener set by setDeviceOpener when there
 * is one, else opens the node itself into a LinuxOpticalDevice that owns the descriptor. The
 * device's methods return 0 on success or the errno of the failed ioctl. A SCSI command is packed
 * by buildSgIoRequest, sent, and unpacked by readSgIoAnswer; readTocCommand builds the READ TOC
 * command those two carry.
 */
#include "OpticalDevice.h"
#include "platform/ProcessState.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::optical {

// At 75 frames a second, a minute is 4500 frames; for example 4576 gives minute 1, second 61 % 60
// = 1, frame 4576 % 75 = 1, so 01:01:01.
Msf Msf::fromFrames(int frames)
{
    // Negative counts are taken as the start of the disc.
    if (frames < 0)
        frames = 0;
    return Msf{frames / 4500, (frames / 75) % 60, frames % 75};
}

namespace {

constexpr int kSenseLength = 32;

// Empty until setDeviceOpener stores one; while it is empty, openDevice opens the kernel node
// itself.
DeviceOpener &opener()
{
    static DeviceOpener instance;
    return instance;
}

Msf fromKernel(const cdrom_msf0 &msf) { return Msf{msf.minute, msf.second, msf.frame}; }

class LinuxOpticalDevice final : public OpticalDevice {
public:
    explicit LinuxOpticalDevice(int fd) : m_fd(fd) {}
    // The device owns the descriptor and closes it here; copying is deleted so that it is closed
    // only once.
    ~LinuxOpticalDevice() override { ::close(m_fd); }
    LinuxOpticalDevice(const LinuxOpticalDevice &) = delete;
    LinuxOpticalDevice &operator=(const LinuxOpticalDevice &) = delete;

    ScsiResult sendCommandIn(const ScsiCommand &cmd) override
    {
        // The reply buffer is as long as the transfer asked for; a negative length gives an empty
        // buffer and no data phase.
        std::vector<std::uint8_t> data(size_t(std::max(cmd.transferLength, 0)));
        std::uint8_t cdb[16] = {};
        std::uint8_t sense[kSenseLength] = {};
        sg_io_hdr header;
        buildSgIoRequest(header, cmd, cdb, data.data(), sense, kSenseLength);
        const int rc = ::ioctl(m_fd, SG_IO, &header);
        // errno is read only when the ioctl failed; a success passes 0.
        return readSgIoAnswer(header, rc, rc == 0 ? 0 : errno, data.data(), sense);
    }

    int readTocHeader(TocHeader &header) override
    {
        cdrom_tochdr hdr{};
        if (::ioctl(m_fd, CDROMREADTOCHDR, &hdr) != 0)
            return errno;
        header.firstTrack = hdr.cdth_trk0;
        header.lastTrack = hdr.cdth_trk1;
        return 0;
    }

    int readTocEntry(int track, TocEntry &entry) override
    {
        cdrom_tocentry e{};
        // The caller's lead-out number is turned into the kernel's own, while entry.track keeps
        // the caller's value.
        e.cdte_track = std::uint8_t(track == kLeadOutTrack ? CDROM_LEADOUT : track);
        e.cdte_format = CDROM_MSF;
        if (::ioctl(m_fd, CDROMREADTOCENTRY, &e) != 0)
            return errno;
        entry.track = track;
        entry.adr = e.cdte_adr;
        entry.control = e.cdte_ctrl;
        entry.address = fromKernel(e.cdte_addr.msf);
        return 0;
    }

    int driveStatus(DriveStatus &status) override
    {
        // This ioctl gives the status as its return value, not through an argument; only a
        // negative value is a failure.
        const int rc = ::ioctl(m_fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
        if (rc < 0)
            return errno;
        switch (rc) {
        case CDS_NO_DISC: status = DriveStatus::NoDisc; break;
        case CDS_TRAY_OPEN: status = DriveStatus::TrayOpen; break;
        case CDS_DRIVE_NOT_READY: status = DriveStatus::NotReady; break;
        case CDS_DISC_OK: status = DriveStatus::DiscOk; break;
        // Any status not listed, such as the drive giving no information, becomes NoInfo.
        default: status = DriveStatus::NoInfo; break;
        }
        return 0;
    }

    int playMsf(const Msf &start, const Msf &end) override
    {
        cdrom_msf msf{};
        // Each part is cut to one byte, as the kernel structure holds it.
        msf.cdmsf_min0 = std::uint8_t(start.minute);
        msf.cdmsf_sec0 = std::uint8_t(start.second);
        msf.cdmsf_frame0 = std::uint8_t(start.frame);
        msf.cdmsf_min1 = std::uint8_t(end.minute);
        msf.cdmsf_sec1 = std::uint8_t(end.second);
        msf.cdmsf_frame1 = std::uint8_t(end.frame);
        return call(CDROMPLAYMSF, &msf);
    }

    int pause() override { return call(CDROMPAUSE, nullptr); }
    int resume() override { return call(CDROMRESUME, nullptr); }
    int stop() override { return call(CDROMSTOP, nullptr); }
    int eject() override { return call(CDROMEJECT, nullptr); }
    int closeTray() override { return call(CDROMCLOSETRAY, nullptr); }

    int readSubChannel(SubChannel &subChannel) override
    {
        cdrom_subchnl sc{};
        sc.cdsc_format = CDROM_MSF;
        if (::ioctl(m_fd, CDROMSUBCHNL, &sc) != 0)
            return errno;
        switch (sc.cdsc_audiostatus) {
        case CDROM_AUDIO_INVALID: subChannel.audio = AudioStatus::Invalid; break;
        case CDROM_AUDIO_PLAY: subChannel.audio = AudioStatus::Playing; break;
        case CDROM_AUDIO_PAUSED: subChannel.audio = AudioStatus::Paused; break;
        case CDROM_AUDIO_COMPLETED: subChannel.audio = AudioStatus::Completed; break;
        case CDROM_AUDIO_ERROR: subChannel.audio = AudioStatus::Error; break;
        default: subChannel.audio = AudioStatus::NoStatus; break;
        }
        subChannel.track = sc.cdsc_trk;
        subChannel.index = sc.cdsc_ind;
        subChannel.absolute = fromKernel(sc.cdsc_absaddr.msf);
        subChannel.relative = fromKernel(sc.cdsc_reladdr.msf);
        return 0;
    }

private:
    int call(unsigned long request, void *argument)
    {
        return ::ioctl(m_fd, request, argument) == 0 ? 0 : errno;
    }

    int m_fd;
};

std::unique_ptr<OpticalDevice> openLinux(const QString &node, int *error)
{
    const QByteArray path = QFile::encodeName(node);
    // O_NONBLOCK lets a CD-ROM node open with no disc or with the tray open; an empty path fails
    // with ENOENT without a system call.
    const int fd = path.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = path.isEmpty() ? ENOENT : errno;
        return nullptr;
    }
    if (error)
        *error = 0;
    return std::make_unique<LinuxOpticalDevice>(fd);
}

} // namespace

std::unique_ptr<OpticalDevice> openDevice(const QString &node, int *error)
{
    if (opener())
        return opener()(node, error);
    return openLinux(node, error);
}

void setDeviceOpener(DeviceOpener newOpener) { opener() = std::move(newOpener); }

// A fresh start opens the kernel's device nodes.
AMBRELO_STATE_RESET([] { opener() = {}; });

void buildSgIoRequest(sg_io_hdr &header, const ScsiCommand &cmd, std::uint8_t *cdb, std::uint8_t *data,
                      std::uint8_t *sense, int senseLength)
{
    std::memset(&header, 0, sizeof header);
    // The length is held to 6..16 bytes, the sizes a CDB can have and the size of the cdb buffer;
    // READ TOC uses 10.
    const int cdbLength = std::clamp(cmd.cdbLength, 6, 16);
    std::memcpy(cdb, cmd.cdb.data(), size_t(cdbLength));
    header.interface_id = 'S';
    // Data flows from the device only when a transfer length is given; otherwise no buffer is
    // passed.
    header.dxfer_direction = cmd.transferLength > 0 ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
    header.cmd_len = std::uint8_t(cdbLength);
    // The kernel field is one byte, so a larger sense area is announced as 255.
    header.mx_sb_len = std::uint8_t(std::clamp(senseLength, 0, 255));
    header.dxfer_len = unsigned(std::max(cmd.transferLength, 0));
    header.dxferp = cmd.transferLength > 0 ? data : nullptr;
    header.cmdp = cdb;
    header.sbp = sense;
    header.timeout = cmd.timeoutMs;
}

ScsiResult readSgIoAnswer(const sg_io_hdr &header, int ioctlReturn, int errnoValue, const std::uint8_t *data,
                          const std::uint8_t *sense)
{
    ScsiResult r;
    r.ioctlOk = ioctlReturn == 0;
    // On a failed ioctl the result carries errno, or EIO when errno was 0, and the SCSI fields
    // keep their defaults.
    r.error = r.ioctlOk ? 0 : (errnoValue ? errnoValue : EIO);
    if (!r.ioctlOk)
        return r;
    r.scsiStatus = header.status;
    r.hostStatus = header.host_status;
    r.driverStatus = header.driver_status;

    // Only what the driver wrote, and never past the area it was given.
    const int senseBytes = std::min<int>(header.sb_len_wr, header.mx_sb_len);
    // Bit 7 of byte 0 is masked off before the response code is read. Fixed format (0x70, 0x71)
    // has the key in byte 2 and ASC/ASCQ in bytes 12 and 13; descriptor format (0x72, 0x73) has
    // them in bytes 1, 2 and 3.
    if (sense && senseBytes >= 1) {
        const int code = sense[0] & 0x7F;
        if ((code == 0x70 || code == 0x71) && senseBytes >= 3) {
            r.senseKey = sense[2] & 0x0F;
            if (senseBytes >= 14) {
                r.asc = sense[12];
                r.ascq = sense[13];
            }
        } else if ((code == 0x72 || code == 0x73) && senseBytes >= 4) {
            r.senseKey = sense[1] & 0x0F;
            r.asc = sense[2];
            r.ascq = sense[3];
        }
    }

    const long long length = header.dxfer_len;
    // resid is what the drive left untransferred: with dxfer_len 804 and resid 4, 800 bytes are
    // kept. The clamp keeps a resid below 0 or above the length from giving a size outside the
    // buffer.
    const long long transferred = std::clamp<long long>(length - header.resid, 0, length);
    r.transferred = int(transferred);
    if (data && transferred > 0)
        r.data = QByteArray(reinterpret_cast<const char *>(data), qsizetype(transferred));
    return r;
}

ScsiCommand readTocCommand(int format, int allocationLength, unsigned timeoutMs)
{
    ScsiCommand cmd;
    // 0x43 is the READ TOC operation code.
    cmd.cdb[0] = 0x43;
    cmd.cdb[1] = 0x02; // addresses in minute-second-frame form
    cmd.cdb[2] = std::uint8_t(format & 0x0F);
    // The allocation length goes big-endian into bytes 7 and 8, low 16 bits only: 804 gives 0x03
    // then 0x24.
    cmd.cdb[7] = std::uint8_t((allocationLength >> 8) & 0xFF);
    cmd.cdb[8] = std::uint8_t(allocationLength & 0xFF);
    cmd.cdbLength = 10;
    // The buffer sendCommandIn allocates matches the length the drive is allowed to return.
    cmd.transferLength = allocationLength;
    cmd.timeoutMs = timeoutMs;
    return cmd;
}

} // namespace platform::optical
