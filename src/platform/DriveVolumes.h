#pragma once
// Drive letters as volumes. The program names drives by a letter: "C" is the
// system volume (the root folder "/"), and the letter of an optical drive
// ("D", "E" …, see OpticalDrives.h) names the medium mounted from that
// drive's device node. Any other letter names no volume.
//
// Tests give a letter a prepared folder and chosen space figures
// (setTestVolume); clearTestVolumes removes them.

#include <QString>
#include <QtGlobal>

namespace platform::volumes {

// The drive-type codes the drive information reports.
enum DriveType : qint16 {
    kTypeUnknown = 0,
    kTypeNoRoot = 1, // the letter names no volume
    kTypeRemovable = 2,
    kTypeFixed = 3,
    kTypeRemote = 4,
    kTypeOptical = 5,
    kTypeRamDisk = 6,
};

struct Volume {
    qint16 type = kTypeNoRoot;
    QString folder;         // mount folder; empty when no medium is mounted
    quint64 total = 0;      // bytes
    quint64 free = 0;       // bytes free for anyone
    quint64 available = 0;  // bytes free for this user
    QString label;
    QString fileSystem;
};

// The volume a letter names ("D", "d", "D:", "D:\" alike); only the first
// character counts.
Volume volumeForLetter(const QString &drive);

// The mount folder of a drive text ("D:", "D:\", "C"), empty when none.
QString mountFolder(const QString &drive);

// The mount folder of a block device node ("/dev/sr0"), read from the
// mount table; empty when it is not mounted.
QString mountFolderOfDevice(const QString &deviceNode);

// Test seam: the letter names `folder` with these figures and that type.
void setTestVolume(QChar letter, const Volume &volume);
void clearTestVolumes();

} // namespace platform::volumes
