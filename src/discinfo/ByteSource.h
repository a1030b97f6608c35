#pragma once
// Random access to the bytes of a file, or of a copy of one in memory, with
// every read clamped to the bytes that exist. The file form reads its first
// block once when it opens, so that small reads near the start cost nothing,
// and keeps the block that a later small read brought in, so that the reads
// that follow it nearby cost nothing either.
// BlockReader serves scans that look at every byte of a long stretch.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace discinfo {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    qint64 size() const { return m_size; }
    // Copies up to length bytes from offset into destination; returns how many
    // were copied (0 when offset lies outside the data or length <= 0).
    virtual qint64 read(qint64 offset, char *destination, qint64 length) = 0;
    // Up to length bytes from offset (fewer near the end).
    QByteArray readBytes(qint64 offset, qint64 length);
    // The bytes from offset on that are in memory already (empty when none
    // are); valid until the next read.
    virtual QByteArrayView inMemory(qint64 offset) const;
    // As read, but when bytes from offset on are in memory already, copies
    // only those (up to length) and reads nothing: one copy instead of a read
    // of bytes that are there.
    qint64 readHeldFirst(qint64 offset, char *destination, qint64 length);

protected:
    qint64 m_size = 0;
};

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(QByteArrayView bytes);
    qint64 read(qint64 offset, char *destination, qint64 length) override;
    QByteArrayView inMemory(qint64 offset) const override;

private:
    QByteArrayView m_bytes;
};

// A regular file opened for reading. Anything that is not a readable regular
// file behaves as an empty one.
class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(const QString &path);
    // The path as the file system holds it: names that are no UTF-8 (a
    // Latin-1 "caf\xE9.mp3") open only by their own bytes.
    explicit FileByteSource(const QByteArray &localPath);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource &) = delete;
    FileByteSource &operator=(const FileByteSource &) = delete;
    qint64 read(qint64 offset, char *destination, qint64 length) override;
    QByteArrayView inMemory(qint64 offset) const override;

private:
    void open(const char *localPath); // nullptr: no file

    static constexpr qint64 kHeadSize = 4096;
    static constexpr qint64 kBlockSize = 4096;
    int m_fd = -1;
    qint64 m_headSize = 0;
    qint64 m_blockStart = 0;
    qint64 m_blockSize = 0;
    char m_head[kHeadSize];
    char m_block[kBlockSize];
};

// Reads a source front to back in blocks, for a scan that looks at every byte
// of a long stretch: one read per block instead of one per look. The bytes
// from the scan's position to the end of the last block stay in memory, so a
// look a little ahead of the position (at a following header, say) costs no
// read either. Bytes the source holds in memory already are copied, not read
// again. A look at bytes that are not held goes to the source, clamped as
// every read is.
class BlockReader {
public:
    // The first read asks for firstBlock bytes, so that a scan that stops
    // near its start reads little; every later one asks for block bytes.
    BlockReader(ByteSource &source, qint64 start, qint64 firstBlock, qint64 block);
    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // The bytes held: data()[0] is the byte at offset start(), the last one
    // lies before end().
    qint64 start() const { return m_start; }
    qint64 end() const { return m_start + m_held; }
    const quint8 *data() const { return reinterpret_cast<const quint8 *>(m_data); }
    // The bytes held reach the end of the source.
    bool atEnd() const { return end() >= m_source.size(); }

    // Lets go of the bytes before from (a position between start() and end())
    // and adds the next bytes after end(). False when none could be added.
    bool advance(qint64 from);
    // As ByteSource::read, from memory when the bytes are held.
    qint64 read(qint64 offset, char *destination, qint64 length);

private:
    // A scan that stops in its small first block needs no allocation.
    static constexpr qint64 kInlineSize = 8192;

    ByteSource &m_source;
    qint64 m_nextBlock;
    qint64 m_block;
    std::unique_ptr<char[]> m_buffer;
    char *m_data = m_inline; // m_inline, or m_buffer once more room was needed
    qint64 m_capacity = kInlineSize;
    qint64 m_start;
    qint64 m_held = 0;
    char m_inline[kInlineSize];
};

} // namespace discinfo
