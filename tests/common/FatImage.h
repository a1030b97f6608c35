#pragma once
// A FAT stick for a test: an image file made with mkfs.vfat and mounted
// through FUSE (fusefat), as a user's stick is met through a desktop that
// mounts it without the kernel's driver. Such a file system keeps no
// permission bits (setting them answers ENOSYS), has no hard links (EPERM)
// and no rename that refuses to replace (EINVAL), and keeps times to the
// even second. The mount lives as long as the object (or until unmount()):
// it is unmounted and its daemon waited for when the object goes.
//
// Where FUSE cannot be used (no /dev/fuse, no right to mount, the tools
// missing) nothing is mounted and skipReason() says why, for a QSKIP.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class MountedFatImage {
public:
    explicit MountedFatImage(int sizeMiB = 32);
    ~MountedFatImage();
    MountedFatImage(const MountedFatImage &) = delete;
    MountedFatImage &operator=(const MountedFatImage &) = delete;

    bool mounted() const { return m_mounted; }
    // The stick taken out and put back: unmounted (its daemon waited for),
    // then mounted again at the same place; false, with skipReason(), when
    // it cannot be mounted again.
    void unmount();
    bool mount();
    // Why nothing is mounted; empty once mounted.
    QString skipReason() const { return m_reason; }
    // The stick's root folder.
    QString path() const { return m_mountPoint; }

private:
    QTemporaryDir m_folder;
    QString m_image;
    QString m_mountPoint;
    std::unique_ptr<QProcess> m_daemon;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace testsupport
