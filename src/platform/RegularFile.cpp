#include "RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// errno for what a look at the file found there, or 0 for a regular file.
int errorOfKind(const struct stat &st)
{
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

} // namespace

int openRegularFile(const QByteArray &path, FollowLinks links)
{
    const bool follow = links == FollowLinks::Yes;
    struct stat named {};
    if ((follow ? ::stat(path.constData(), &named) : ::lstat(path.constData(), &named)) != 0)
        return -1;
    if (S_ISLNK(named.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    if (const int error = errorOfKind(named)) {
        errno = error;
        return -1;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat opened {};
    int error = ::fstat(fd, &opened) == 0 ? errorOfKind(opened) : errno;
    // Reads then behave as after a plain open on every file system.
    if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool openRegularFile(QFile &file, const QString &path)
{
    // The program's own resources (":/...") lie in the program, not on a disk.
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        errno = ENOENT;
        return false;
    }
    const int fd = openRegularFile(QFile::encodeName(path));
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace platform
