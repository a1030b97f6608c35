#pragma once
// The one writer of the files the program leaves for the user: settings, the
// registry stand-in, album records, language files, autostart entries, jacket
// and scanner pictures, printed PDFs.
//
// A file is written under a temporary name beside its target: every byte
// written (short writes resumed), flushed to the disk (fsync, where the file
// system offers it) and checked, and only then renamed over the target, so a
// full disk, a refused access or a crash leaves the old file byte for byte
// as it was. Nothing is reported as written that is not. A new file gets the
// usual permissions (0666 less the umask); a replaced file keeps those it
// had; on a file system that keeps no permissions (FAT) the file has what
// the file system gives it. A target that is a symbolic link is written where
// the link points, unless the caller asks to replace the link itself (files
// that lie in the program's scratch folders).
//
// Only a regular file is replaced: a folder, a fifo, a socket or a device at
// the target's name, or where a link there leads, fails the write
// (NotRegularFile) before anything is made beside it, and is left as it is.
//
// The file under its temporary name is the writer's partial file: hidden,
// beside the target, named "." + the target's name (its first 40 bytes) +
// "." + six letters or digits. A copy killed while writing leaves one behind;
// each is recorded before it is made and while in progress (PartialFiles.h),
// so that the start after such a kill removes it, and only it: a file of the
// user's with a name of that shape is never taken for one.
//
// Tests make writes fail after a number of bytes with ScopedWriteFailure,
// standing in for a disk that fills up.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Why a write failed, in the words the user reads.
enum class WriteFailure {
    None,
    DiskFull,     // no space left (or quota reached)
    AccessDenied, // permissions, read-only disk
    NoFolder,     // the folder does not exist and could not be made
    Exists,       // a file of that name appeared (NeverReplace)
    NotRegularFile, // the name holds a folder, a fifo, a socket or a device
    Other,
};

struct WriteResult {
    QString path;                         // the file asked for
    WriteFailure failure = WriteFailure::None;
    QString detail;                       // the system's own text, for the log;
                                          // NotRegularFile: what lies there ("un dossier")
    // NotRegularFile: what the program does not keep at that name, for a
    // file that is not written as such but holds what it keeps ("les
    // réglages"); the message then says so instead of a failed save.
    QString notKeptThere;

    bool ok() const { return failure == WriteFailure::None; }
    explicit operator bool() const { return ok(); }
    // The cause in French: "le disque est plein", "accès refusé", ...
    QString cause() const;
    // One sentence naming the file and the cause, for a message box:
    // "Le fichier /x/y.ini n'a pas pu être enregistré : le disque est plein."
    QString message() const;
};

// The failure for path when what lies there (through a link) is no regular
// file, what lies there named in detail; a result that is ok when path holds
// a regular file or nothing.
WriteResult checkRegularFileAt(const QString &path);

enum class WriteMode {
    Replace,      // the target is replaced (through a link, at the link's target)
    ReplaceLink,  // a link at the target is replaced by the file, never followed
    NeverReplace, // an existing target is kept: the write fails with Exists
};

// Writes bytes as the whole new content of path. Its folder must exist: a
// missing folder is a failure (NoFolder), as a wrong path would be, and one
// missing because the folder above it refuses new entries (a read-only
// program folder and its sub-folder never made) is a refused access.
WriteResult writeUserFile(const QString &path, const QByteArray &bytes, WriteMode mode = WriteMode::Replace);

// The same for content produced by a writer that needs a device (a picture
// encoder): fill returns false, with its reason, when it could not produce
// the content; nothing is written then.
WriteResult writeUserFile(const QString &path, const std::function<bool(QIODevice &, QString &why)> &fill,
                          WriteMode mode = WriteMode::Replace);

// A user file written as it is produced, for a producer that writes as it
// goes (the PDF engine): the bytes reach the partial file beside the target
// as they come, every write checked; the first failure is kept, and refuses
// every later write. commit() then syncs the file and gives it its name as
// writeUserFile does (writeUserFile is this stream written at once), and its
// result tells how the whole file went. A stream that is not committed
// leaves no file. Reading is not possible.
class UserFileStream : public QIODevice {
public:
    explicit UserFileStream(const QString &path, WriteMode mode = WriteMode::Replace);
    ~UserFileStream() override;
    UserFileStream(const UserFileStream &) = delete;
    UserFileStream &operator=(const UserFileStream &) = delete;

    // Makes the partial file (mode: WriteOnly); false, with the cause in
    // result(), when it cannot be made.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // The first failure so far; ok while there is none.
    const WriteResult &result() const;
    // Bytes accepted so far.
    qint64 written() const;

    // Syncs the file and gives it its name: path, or the stream's own when
    // empty (another name must lie in the same folder). With NeverReplace a
    // name taken meanwhile fails with Exists and keeps the partial file, so
    // that the caller can try another name. On a file system without hard
    // links (FAT, exFAT) the name is given by a rename that never replaces,
    // or, where the file system has none either (FAT through FUSE), by taking
    // the name with a new empty file first, recorded as a partial file
    // (makeRecordedFileNamed), and renaming over that one only. A failure of any earlier write is the
    // result, for path.
    WriteResult commit(const QString &path = QString());

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Whether a file can be written in folder: a small file is made there and
// removed at once (nothing kept, so nothing synced). The result names the
// probe's file; its cause is what a real write would meet first.
WriteResult probeFolder(const QString &folder);

// Failures of writes that no window waits for (the settings, written as the
// user works) go to the reporter the program installs, which tells the user;
// without one they only leave a line in the log.
using WriteFailureReporter = std::function<void(const WriteResult &)>;
void setWriteFailureReporter(WriteFailureReporter reporter);
void reportWriteFailure(const WriteResult &result);

// How the programs tell the user of such a failure: the message of the
// failure (WriteResult::message) handed to tell once per file in a run, back
// in the event loop, so that a setting written in the middle of other work
// never opens a dialog there.
void tellOncePerFile(const WriteResult &result, const std::function<void(const QString &message)> &tell);

// The French cause of a system error number (errno).
WriteFailure failureOfErrno(int error);
QString causeText(WriteFailure failure);

// Tests: while alive, each write of a file fails once `bytesBefore` bytes of
// it have reached the disk, with the error `error` (ENOSPC: a full disk).
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(qint64 bytesBefore, int error = 28 /* ENOSPC */);
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure &) = delete;
    ScopedWriteFailure &operator=(const ScopedWriteFailure &) = delete;
    // How many writes it made fail.
    int failures() const;
};

// Tests: while alive, each sync of a file answers the error `error`, as a
// file system that offers no sync (ENOSYS) or a failing disk (EIO) would.
class ScopedSyncFailure {
public:
    explicit ScopedSyncFailure(int error);
    ~ScopedSyncFailure();
    ScopedSyncFailure(const ScopedSyncFailure &) = delete;
    ScopedSyncFailure &operator=(const ScopedSyncFailure &) = delete;
};

// Tests: while alive, each setting of a partial file's permissions answers
// the error `error`, as a file system that keeps none (ENOSYS through FUSE,
// EPERM on FAT) or a failing disk would.
class ScopedPermissionsFailure {
public:
    explicit ScopedPermissionsFailure(int error);
    ~ScopedPermissionsFailure();
    ScopedPermissionsFailure(const ScopedPermissionsFailure &) = delete;
    ScopedPermissionsFailure &operator=(const ScopedPermissionsFailure &) = delete;
};

// Tests: while alive, each hard link a write makes answers `linkError`, as a
// file system without hard links does (EPERM on FAT), and, unless it is 0,
// each rename that must not replace answers `noReplaceError` (EINVAL where
// the file system has no such rename either: FAT through FUSE).
class ScopedHardLinkFailure {
public:
    explicit ScopedHardLinkFailure(int linkError, int noReplaceError = 0);
    ~ScopedHardLinkFailure();
    ScopedHardLinkFailure(const ScopedHardLinkFailure &) = delete;
    ScopedHardLinkFailure &operator=(const ScopedHardLinkFailure &) = delete;
};

// Tests: while alive, the process is killed (SIGKILL) when a write of a file
// reaches `bytesBefore` bytes on the disk, as a copy killed in the middle of
// a save would be.
class ScopedKillDuringWrite {
public:
    explicit ScopedKillDuringWrite(qint64 bytesBefore);
    ~ScopedKillDuringWrite();
    ScopedKillDuringWrite(const ScopedKillDuringWrite &) = delete;
    ScopedKillDuringWrite &operator=(const ScopedKillDuringWrite &) = delete;
};

} // namespace platform
