#pragma once
// The kernel's list of SCSI devices (/sys/class/scsi_device, one "H:C:T:L"
// entry each): address, peripheral type and the node a command can be sent
// to (srN, else sgN). Hosts are numbered sparsely (a USB drive may be host
// 23), so callers look at every entry rather than at a fixed range.
//
// Tests replace the list (setScsiDeviceLister), as they do the drive list.

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace platform::optical {

struct ScsiDeviceEntry {
    int host = 0;
    int channel = 0;
    int target = 0;
    int lun = 0;
    int type = -1;  // peripheral device type; 5 is a CD-ROM
    QString node;   // "/dev/sr0", "/dev/sg1", or empty when none
    bool operator==(const ScsiDeviceEntry &) const = default;
};

inline constexpr int kCdRomDeviceType = 5;

// The devices in numeric host, channel, target, LUN order; no value when the
// list cannot be read.
std::optional<QVector<ScsiDeviceEntry>> scsiDevices();

// Reads a list from a folder laid out as /sys/class/scsi_device, in the
// folder's order (tests).
std::optional<QVector<ScsiDeviceEntry>> readScsiDeviceFolder(const QString &folder);

using ScsiDeviceLister = std::function<std::optional<QVector<ScsiDeviceEntry>>()>;
void setScsiDeviceLister(ScsiDeviceLister lister);

} // namespace platform::optical
