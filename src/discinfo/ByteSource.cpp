#include "discinfo/ByteSource.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace discinfo {

namespace {

// Clamps [offset, offset + length) to [0, size); returns the count that remains.
qint64 clampedLength(qint64 size, qint64 offset, qint64 length)
{
    if (offset < 0 || offset >= size || length <= 0)
        return 0;
    return qMin(length, size - offset);
}

qint64 readFully(int fd, qint64 offset, char *destination, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, destination + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

QByteArray ByteSource::readBytes(qint64 offset, qint64 length)
{
    const qint64 count = clampedLength(m_size, offset, length);
    QByteArray bytes(count, Qt::Uninitialized);
    if (count > 0)
        bytes.truncate(read(offset, bytes.data(), count));
    return bytes;
}

MemoryByteSource::MemoryByteSource(QByteArrayView bytes) : m_bytes(bytes)
{
    m_size = bytes.size();
}

qint64 MemoryByteSource::read(qint64 offset, char *destination, qint64 length)
{
    const qint64 count = clampedLength(m_size, offset, length);
    if (count > 0)
        std::memcpy(destination, m_bytes.data() + offset, size_t(count));
    return count;
}

FileByteSource::FileByteSource(const QString &path) : FileByteSource(QFile::encodeName(path)) {}

FileByteSource::FileByteSource(const QByteArray &localPath)
{
    // Non-blocking so that a FIFO named like a music file cannot hang the reader.
    m_fd = localPath.isEmpty() ? -1 : ::open(localPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = info.st_size;
    m_headSize = readFully(m_fd, 0, m_head, qMin(m_size, kHeadSize));
    if (m_headSize < qMin(m_size, kHeadSize))
        m_size = m_headSize; // the file shrank or cannot be read
}

FileByteSource::~FileByteSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 FileByteSource::read(qint64 offset, char *destination, qint64 length)
{
    const qint64 count = clampedLength(m_size, offset, length);
    if (count <= 0)
        return 0;
    if (offset + count <= m_headSize) {
        std::memcpy(destination, m_head + offset, size_t(count));
        return count;
    }
    return readFully(m_fd, offset, destination, count);
}

} // namespace discinfo
