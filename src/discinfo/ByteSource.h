#pragma once
// Random access to the bytes of a file, or of a copy of one in memory, with
// every read clamped to the bytes that exist. The file form reads its first
// block once when it opens, so that small reads near the start cost nothing.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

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

protected:
    qint64 m_size = 0;
};

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(QByteArrayView bytes);
    qint64 read(qint64 offset, char *destination, qint64 length) override;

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

private:
    static constexpr qint64 kHeadSize = 4096;
    int m_fd = -1;
    qint64 m_headSize = 0;
    char m_head[kHeadSize];
};

} // namespace discinfo
