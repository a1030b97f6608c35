/*
 * Finds the machine's optical device nodes and names them by drive letter. deviceNodes takes them
 * from a test-installed lister or from a scan of /sys/block (or /dev when that folder is missing).
 * assignLetters turns that list into lettered drives, and drives and deviceForDrive list the nodes
 * again on every call. The lister is one function-local static, cleared at a fresh start.
 */
#include "OpticalDrives.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace platform::optical {

namespace {

DeviceLister &lister()
{
    static DeviceLister instance;
    return instance;
}

// The number N of a device named srN (optionally under a folder), or -1.
long long driveNumber(const QString &device)
{
    // \d{1,9} keeps N below 10^9, so toLongLong cannot overflow. For example "/dev/sr12" gives 12,
    // "sr01" gives 1, and "sda" or a bare "sr" gives -1.
    static const QRegularExpression pattern(QStringLiteral("^(?:.*/)?sr(\\d{1,9})$"));
    const QRegularExpressionMatch m = pattern.match(device.trimmed());
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toLongLong();
}

QStringList scanMachine()
{
    // The kernel lists its block devices under /sys/block; where that folder
    // cannot be read, the device nodes themselves are listed.
    QStringList names;
    QDir sys(QStringLiteral("/sys/block"));
    if (sys.exists())
        names = sys.entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    else
        names = QDir(QStringLiteral("/dev"))
                    .entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QStringList devices;
    for (const QString &name : names)
        devices << QStringLiteral("/dev/") + name;
    return devices;
}

} // namespace

QStringList deviceNodes()
{
    if (lister())
        return lister()();
    return scanMachine();
}

QVector<Drive> assignLetters(const QStringList &devices)
{
    std::map<long long, QString> byNumber;
    for (const QString &device : devices) {
        const long long n = driveNumber(device);
        // The map orders drives by N and keeps the first of duplicates such as "sr1" and
        // "/dev/sr1". Every kept device is rebuilt as /dev/srN, so "sr01" becomes "/dev/sr1".
        if (n >= 0 && !byNumber.count(n))
            byNumber.emplace(n, QStringLiteral("/dev/sr%1").arg(n));
    }
    QVector<Drive> result;
    char letter = kFirstLetter;
    for (const auto &[n, device] : byNumber) {
        // D to Z gives 23 letters, so the 24th drive and any after it are dropped.
        if (letter > 'Z')
            break;
        result.push_back({QString(QLatin1Char(letter)) + QLatin1Char(':'), device});
        ++letter;
    }
    return result;
}

QVector<Drive> drives() { return assignLetters(deviceNodes()); }

QString deviceForDrive(const QString &drive)
{
    QString text = drive;
    // "(d:)" becomes "d:", then "d", then "D:" for the comparison. Text such as "DE:" leaves two
    // characters and gives empty.
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    if (text.size() != 1)
        return {};
    const QString letter = text.toUpper() + QLatin1Char(':');
    for (const Drive &d : drives())
        if (d.letter == letter)
            return d.device;
    return {};
}

void setDeviceLister(DeviceLister newLister) { lister() = std::move(newLister); }

// A fresh start lists the machine's drives.
AMBRELO_STATE_RESET([] { lister() = {}; });

} // namespace platform::optical
