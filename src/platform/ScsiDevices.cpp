/*
 * Lists the kernel's SCSI devices by reading each address-named entry of a sysfs-style folder,
 * taking its peripheral type from device/type and a node from device/block (sr*), else from
 * device/scsi_generic (sg*). scsiDevices uses the lister set through setScsiDeviceLister when
 * there is one, else reads /sys/class/scsi_device, and then sorts the result numerically by
 * address. The lister lives in a function-local static that a state reset empties.
 */
#include "ScsiDevices.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace platform::optical {

namespace {

ScsiDeviceLister &scsiLister()
{
    // Empty until setScsiDeviceLister stores a function; while it is empty, the real folder is
    // read.
    static ScsiDeviceLister instance;
    return instance;
}

QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 bytes, enough for a type number; an unreadable file gives an empty string,
    // which toInt then rejects.
    return QString::fromLatin1(file.read(64)).trimmed();
}

// The first name in a device's sub-folder (block/sr0, scsi_generic/sg0).
QString firstEntry(const QString &folder, const QString &pattern)
{
    const QStringList names =
        QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Sorted by name, so of sr0 and sr1 the first is sr0; no match gives an empty string.
    return names.isEmpty() ? QString() : names.first();
}

} // namespace

std::optional<QVector<ScsiDeviceEntry>> readScsiDeviceFolder(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    // Only names made of four colon-separated numbers count as devices; every other entry is
    // skipped.
    static const QRegularExpression address(QStringLiteral("^(\\d{1,6}):(\\d{1,6}):(\\d{1,6}):(\\d{1,9})$"));
    QVector<ScsiDeviceEntry> devices;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = address.match(name);
        if (!m.hasMatch())
            continue;
        ScsiDeviceEntry e;
        e.host = m.captured(1).toInt();
        e.channel = m.captured(2).toInt();
        e.target = m.captured(3).toInt();
        e.lun = m.captured(4).toInt();
        const QString device = dir.filePath(name) + QStringLiteral("/device");
        bool ok = false;
        const int type = readLine(device + QStringLiteral("/type")).toInt(&ok);
        if (!ok)
            qCWarning(lcPlatform) << "no SCSI device type readable in" << device;
        // An unreadable type is kept as −1, with a warning, instead of dropping the device.
        e.type = ok ? type : -1;
        QString node = firstEntry(device + QStringLiteral("/block"), QStringLiteral("sr*"));
        if (node.isEmpty())
            node = firstEntry(device + QStringLiteral("/scsi_generic"), QStringLiteral("sg*"));
        // A device with neither an sr nor an sg entry is still listed, with an empty node.
        if (!node.isEmpty())
            e.node = QStringLiteral("/dev/") + node;
        devices.push_back(e);
    }
    return devices;
}

std::optional<QVector<ScsiDeviceEntry>> scsiDevices()
{
    std::optional<QVector<ScsiDeviceEntry>> devices =
        scsiLister() ? scsiLister()() : readScsiDeviceFolder(QStringLiteral("/sys/class/scsi_device"));
    if (devices)
        std::stable_sort(devices->begin(), devices->end(), [](const ScsiDeviceEntry &a, const ScsiDeviceEntry &b) {
            // Comparing the tuples sorts numerically: host 3 comes before host 23, whereas text
            // order would put "23:0:0:0" first; stable_sort keeps equal addresses in the lister's
            // order.
            return std::tie(a.host, a.channel, a.target, a.lun) < std::tie(b.host, b.channel, b.target, b.lun);
        });
    return devices;
}

void setScsiDeviceLister(ScsiDeviceLister newLister) { scsiLister() = std::move(newLister); }

// A fresh start reads the kernel's SCSI device list.
AMBRELO_STATE_RESET([] { scsiLister() = {}; });

} // namespace platform::optical
