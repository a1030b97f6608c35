#include "discinfo/ByteSource.h"
#include "discinfo/Journal.h"

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

QByteArrayView ByteSource::inMemory(qint64) const
{
    return {};
}

qint64 ByteSource::readHeldFirst(qint64 offset, char *destination, qint64 length)
{
    const QByteArrayView held = inMemory(offset);
    if (held.isEmpty())
        return read(offset, destination, length);
    const qint64 count = qMin(clampedLength(m_size, offset, length), held.size());
    if (count > 0)
        std::memcpy(destination, held.data(), size_t(count));
    return qMax<qint64>(count, 0);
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

QByteArrayView MemoryByteSource::inMemory(qint64 offset) const
{
    if (offset < 0 || offset >= m_size)
        return {};
    return m_bytes.sliced(offset);
}

FileByteSource::FileByteSource(const QString &path)
{
    // The name in the file system's encoding, as QFile::encodeName gives it,
    // written into a buffer on the stack when it fits: a folder scan opens
    // thousands of files, and each allocation would cost more than the copy.
    char name[1024];
    QStringEncoder encoder(QStringEncoder::System, QStringEncoder::Flag::Stateless);
    if (encoder.isValid() && encoder.requiredSpace(path.size()) < qsizetype(sizeof name)) {
        char *end = encoder.appendToBuffer(name, path);
        *end = '\0';
        open(path.isEmpty() ? nullptr : name);
    } else {
        const QByteArray localPath = QFile::encodeName(path);
        open(localPath.isEmpty() ? nullptr : localPath.constData());
    }
}

FileByteSource::FileByteSource(const QByteArray &localPath)
{
    open(localPath.isEmpty() ? nullptr : localPath.constData());
}

void FileByteSource::open(const char *localPath)
{
    // Non-blocking so that a FIFO named like a music file cannot hang the reader.
    m_fd = localPath == nullptr ? -1 : ::open(localPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        const int error = errno;
        if (localPath)
            qCWarning(lcDiscinfo) << "file" << QFile::decodeName(localPath) << "cannot be opened:" << std::strerror(error);
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        qCWarning(lcDiscinfo) << "file" << QFile::decodeName(localPath) << "is not a regular file; read as empty";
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
    if (offset >= m_blockStart && offset + count <= m_blockStart + m_blockSize) {
        std::memcpy(destination, m_block + (offset - m_blockStart), size_t(count));
        return count;
    }
    if (count >= kBlockSize)
        return readFully(m_fd, offset, destination, count);
    // A small read (a frame header, a tag block) is often followed by others
    // just after it: one read of a block serves them all.
    m_blockStart = offset;
    m_blockSize = readFully(m_fd, offset, m_block, qMin(kBlockSize, m_size - offset));
    const qint64 got = qMin(count, m_blockSize);
    std::memcpy(destination, m_block, size_t(got));
    return got;
}

QByteArrayView FileByteSource::inMemory(qint64 offset) const
{
    if (offset >= 0 && offset < m_headSize)
        return QByteArrayView(m_head + offset, m_headSize - offset);
    if (offset >= m_blockStart && offset < m_blockStart + m_blockSize)
        return QByteArrayView(m_block + (offset - m_blockStart), m_blockStart + m_blockSize - offset);
    return {};
}

BlockReader::BlockReader(ByteSource &source, qint64 start, qint64 firstBlock, qint64 block)
    : m_source(source), m_nextBlock(qMax<qint64>(1, firstBlock)), m_block(qMax<qint64>(1, block)), m_start(qMax<qint64>(0, start))
{
}

bool BlockReader::advance(qint64 from)
{
    from = qBound(m_start, from, end());
    const qint64 keep = end() - from;
    const qint64 wanted = clampedLength(m_source.size(), from + keep, m_nextBlock);
    if (wanted <= 0)
        return false;
    if (keep + wanted > m_capacity) {
        // A scan keeps only the few bytes it still looks at, so a block and
        // an eighth is room for good; more only when blocks are tiny.
        const qint64 capacity = qMax(qMax(keep + wanted, m_block + m_block / 8), 2 * m_capacity);
        std::unique_ptr<char[]> buffer(new char[size_t(capacity)]);
        if (keep > 0)
            std::memcpy(buffer.get(), m_data + (from - m_start), size_t(keep));
        m_buffer = std::move(buffer);
        m_data = m_buffer.get();
        m_capacity = capacity;
    } else if (keep > 0 && from > m_start) {
        std::memmove(m_data, m_data + (from - m_start), size_t(keep));
    }
    m_start = from;
    m_held = keep;
    const qint64 got = m_source.readHeldFirst(from + keep, m_data + keep, wanted);
    m_held += got;
    // A few bytes found in memory do not use up the small first block.
    if (got == wanted)
        m_nextBlock = m_block;
    return got > 0;
}

qint64 BlockReader::read(qint64 offset, char *destination, qint64 length)
{
    if (offset >= m_start && length > 0 && length <= m_held && offset - m_start <= m_held - length) {
        std::memcpy(destination, m_data + (offset - m_start), size_t(length));
        return length;
    }
    return m_source.read(offset, destination, length);
}

} // namespace discinfo
