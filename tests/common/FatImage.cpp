/*
 * Builds a FAT image file in a temporary folder, formats it with mkfs.vfat, and mounts it through
 * a fusefat daemon that this object owns as a QProcess. The constructor checks for the tools and
 * /dev/fuse, makes and formats the image, then calls mount(). mount() starts the daemon and polls
 * statfs until the mount point reports FUSE. unmount() runs fusermount and then waits for the
 * daemon to end. m_reason carries the text of the last failure, and m_mounted and m_daemon are
 * only set together on success.
 */
#include "FatImage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Looks on PATH first, then in /usr/sbin and /sbin, which a user's PATH may leave out; returns an
// empty string when the tool is in neither place.
QString tool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

// Before fusefat mounts, statfs reports the file system that holds the folder, so this only turns
// true once the FUSE mount is in place; it is also false when statfs itself fails.
bool isFuseMount(const QString &path)
{
    struct statfs info {};
    return ::statfs(QFile::encodeName(path).constData(), &info) == 0 && info.f_type == FUSE_SUPER_MAGIC;
}

// Runs a tool to its end; empty when it went well, else what it said.
QString run(const QString &program, const QStringList &arguments)
{
    // Output and errors are merged so that a failure message carries what the tool printed on
    // either channel.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return program + QStringLiteral(" cannot start: ") + process.errorString();
    // A tool that hangs is killed after 30 s and given 5 s more to be reaped, so a test never
    // waits longer than about 45 s here.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return program + QStringLiteral(" did not end");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()).trimmed();
    return QString();
}

} // namespace

MountedFatImage::MountedFatImage(int sizeMiB)
{
    const QString mkfs = tool(QStringLiteral("mkfs.vfat"));
    if (mkfs.isEmpty() || tool(QStringLiteral("fusefat")).isEmpty() || tool(QStringLiteral("fusermount")).isEmpty()) {
        m_reason = QStringLiteral("mkfs.vfat, fusefat or fusermount is not installed (dosfstools, fusefat)");
        return;
    }
    // Opening the device only checks that it exists and this user may use it; the descriptor is
    // closed at once.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        m_reason = QStringLiteral("/dev/fuse cannot be used here");
        return;
    }
    ::close(fuse);
    if (!m_folder.isValid()) {
        m_reason = QStringLiteral("no temporary folder for the image");
        return;
    }
    m_image = m_folder.filePath(QStringLiteral("stick.img"));
    m_mountPoint = m_folder.filePath(QStringLiteral("stick"));
    QFile image(m_image);
    // The size is widened to qint64 before multiplying: 4096 MiB is 4294967296 bytes, which would
    // overflow an int.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(sizeMiB) * 1024 * 1024) || !QDir().mkpath(m_mountPoint)) {
        m_reason = QStringLiteral("the image cannot be made in ") + m_folder.path();
        return;
    }
    image.close();
    // -n sets the volume label; mkfs formats the sized file in place.
    if (const QString failed = run(mkfs, {QStringLiteral("-n"), QStringLiteral("CLE"), m_image}); !failed.isEmpty()) {
        m_reason = failed;
        return;
    }
    mount();
}

MountedFatImage::~MountedFatImage() { unmount(); }

bool MountedFatImage::mount()
{
    // Calling this again while mounted does nothing and reports success.
    if (m_mounted)
        return true;
    // In the foreground, so that the daemon is ours to wait for.
    // What it says goes to a file: a pipe that nobody reads while the test
    // waits on the stick would hold the daemon, and the test with it.
    const QString said = m_folder.filePath(QStringLiteral("fusefat.log"));
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    m_daemon->setStandardOutputFile(said);
    m_daemon->start(tool(QStringLiteral("fusefat")),
                    {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("rw+"), m_image, m_mountPoint});
    if (!m_daemon->waitForStarted(10000)) {
        m_reason = QStringLiteral("fusefat cannot start: ") + m_daemon->errorString();
        m_daemon.reset();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 10 s, and stops early if the daemon exits, since a dead daemon
    // will never mount.
    while (!isFuseMount(m_mountPoint) && m_daemon->state() == QProcess::Running && waited.elapsed() < 10000)
        QThread::msleep(20);
    // The daemon is killed before its log is read, so the log holds everything fusefat said about
    // the failure.
    if (!isFuseMount(m_mountPoint)) {
        m_daemon->kill();
        m_daemon->waitForFinished(5000);
        QFile log(said);
        m_reason = QStringLiteral("fusefat could not mount the image: ")
                   + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString());
        m_daemon.reset();
        return false;
    }
    m_reason.clear();
    m_mounted = true;
    return true;
}

void MountedFatImage::unmount()
{
    if (!m_daemon)
        return;
    // When the plain unmount fails, -z detaches the mount lazily so that the daemon can still end.
    if (m_mounted && !run(tool(QStringLiteral("fusermount")), {QStringLiteral("-u"), m_mountPoint}).isEmpty())
        run(tool(QStringLiteral("fusermount")), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
    // After the unmount the foreground daemon should exit by itself; it is killed only if it is
    // still running after 10 s.
    if (!m_daemon->waitForFinished(10000)) {
        m_daemon->kill();
        m_daemon->waitForFinished(5000);
    }
    m_daemon.reset();
    m_mounted = false;
}

} // namespace testsupport
