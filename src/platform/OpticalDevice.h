#pragma once
// One optical drive, opened by its device node (/dev/srN): the only code that
// talks to a drive. Two kinds of request reach it: SCSI commands with data
// coming from the device (SG_IO), and the kernel's CD-ROM ioctls (table of
// contents, drive status, audio play). Every call answers; none throws.
//
// The Linux form opens the node read-only and non-blocking (READ TOC is
// allowed on such an open), and closes it when the object ends: readers open
// a device for each reading and let it go at once.
//
// Tests make device nodes open a simulated drive (setDeviceOpener), beside the
// device-lister seam of OpticalDrives.h.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

struct sg_io_hdr;

namespace platform::optical {

// A SCSI command whose data, if any, comes from the device.
struct ScsiCommand {
    std::array<std::uint8_t, 16> cdb{};
    int cdbLength = 10;
    int transferLength = 0; // bytes the caller's buffer holds
    unsigned timeoutMs = 5000;
};

// The answer to a SCSI command.
struct ScsiResult {
    bool ioctlOk = false;   // the request reached the driver (ioctl returned 0)
    int error = 0;          // errno of a failed open or ioctl
    int scsiStatus = 0;     // 0 good, 2 CHECK CONDITION …
    int senseKey = 0;
    int asc = 0;
    int ascq = 0;
    int hostStatus = 0;     // 0 good; 3 time-out
    int driverStatus = 0;   // 6 time-out; 8 sense data given
    int transferred = 0;    // bytes the device really returned (length − residue)
    QByteArray data;        // exactly the bytes transferred

    bool success() const { return ioctlOk && scsiStatus == 0 && hostStatus == 0 && driverStatus == 0; }
    bool timedOut() const { return hostStatus == 3 || (driverStatus & 0x0F) == 6; }
};

struct Msf {
    int minute = 0;
    int second = 0;
    int frame = 0;
    int frames() const { return (minute * 60 + second) * 75 + frame; }
    static Msf fromFrames(int frames);
    bool operator==(const Msf &) const = default;
};

struct TocHeader {
    int firstTrack = 0;
    int lastTrack = 0;
};

inline constexpr int kLeadOutTrack = 0xAA;

struct TocEntry {
    int track = 0;
    int adr = 0;     // high four bits of the ADR/CONTROL byte
    int control = 0; // low four bits (4: data track)
    Msf address;
};

// CDROM_DRIVE_STATUS
enum class DriveStatus { NoInfo, NoDisc, TrayOpen, NotReady, DiscOk };

// CDROMSUBCHNL: where the drive's audio play stands.
enum class AudioStatus { Invalid, Playing, Paused, Completed, Error, NoStatus };
struct SubChannel {
    AudioStatus audio = AudioStatus::NoStatus;
    int track = 0;
    int index = 0;
    Msf absolute; // from the start of the disc
    Msf relative; // from the start of the track
};

class OpticalDevice {
public:
    virtual ~OpticalDevice() = default;

    // A command with data in; the answer holds at most cmd.transferLength bytes.
    virtual ScsiResult sendCommandIn(const ScsiCommand &cmd) = 0;

    // The CD-ROM ioctls. Each answers 0 on success or an errno value.
    virtual int readTocHeader(TocHeader &header) = 0;            // CDROMREADTOCHDR
    virtual int readTocEntry(int track, TocEntry &entry) = 0;    // CDROMREADTOCENTRY, CDROM_MSF
    virtual int driveStatus(DriveStatus &status) = 0;            // CDROM_DRIVE_STATUS
    virtual int playMsf(const Msf &start, const Msf &end) = 0;   // CDROMPLAYMSF
    virtual int pause() = 0;                                     // CDROMPAUSE
    virtual int resume() = 0;                                    // CDROMRESUME
    virtual int stop() = 0;                                      // CDROMSTOP
    virtual int eject() = 0;                                     // CDROMEJECT
    virtual int closeTray() = 0;                                 // CDROMCLOSETRAY
    virtual int readSubChannel(SubChannel &subChannel) = 0;      // CDROMSUBCHNL, CDROM_MSF
};

// Opens a device node. On failure gives null and sets *error (when given) to
// the errno of the open.
std::unique_ptr<OpticalDevice> openDevice(const QString &node, int *error = nullptr);

// Replaces how nodes open (tests); an empty function restores the real open.
using DeviceOpener = std::function<std::unique_ptr<OpticalDevice>(const QString &node, int *error)>;
void setDeviceOpener(DeviceOpener opener);

// The SG_IO request for a command, as the Linux form sends it: interface 'S',
// data from the device, the command's length, a sense area of senseLength
// bytes, the transfer length and time-out. The header points at the three
// buffers, which the caller keeps alive.
void buildSgIoRequest(sg_io_hdr &header, const ScsiCommand &cmd, std::uint8_t *cdb, std::uint8_t *data,
                      std::uint8_t *sense, int senseLength);

// Reads the answer of an SG_IO call: ioctlReturn and errnoValue of the call,
// the header as the driver left it, its data and sense buffers. Sense bytes
// are read only as far as the driver wrote them (fixed or descriptor form),
// data only as far as the residue says was transferred.
ScsiResult readSgIoAnswer(const sg_io_hdr &header, int ioctlReturn, int errnoValue, const std::uint8_t *data,
                          const std::uint8_t *sense);

// The READ TOC/PMA/ATIP command (0x43) with addresses in MSF form.
ScsiCommand readTocCommand(int format, int allocationLength, unsigned timeoutMs = 5000);

} // namespace platform::optical
