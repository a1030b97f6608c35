#include "FileWriter.h"

#include "PartialFiles.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct FailureSeam {
    bool active = false;
    qint64 bytesBefore = 0;
    int error = ENOSPC;
    bool kill = false; // the process is killed there instead
    int failures = 0;
    int syncError = 0;        // each sync of a file answers this error
    int permissionsError = 0; // each setting of permissions answers this error
    int linkError = 0;        // each hard link answers this error
    int noReplaceError = 0;   // each rename that must not replace answers this error
};
FailureSeam &seam()
{
    static FailureSeam s;
    return s;
}

WriteFailureReporter &reporter()
{
    static WriteFailureReporter r;
    return r;
}

// The files whose failed write the user was told of, in this run.
QSet<QString> &filesTold()
{
    static QSet<QString> told;
    return told;
}

// A fresh start fails no write on purpose, reports failures to no one yet and
// has told of no file.
AMBRELO_STATE_RESET([] {
    seam() = {};
    reporter() = {};
    filesTold().clear();
});

WriteResult failed(const QString &path, WriteFailure failure, const QString &detail)
{
    WriteResult r;
    r.path = path;
    r.failure = failure == WriteFailure::None ? WriteFailure::Other : failure;
    r.detail = detail;
    return r;
}

// The system's text, in French for the errors a user meets.
QString detailOfErrno(int error)
{
    switch (error) {
    case EISDIR: return QStringLiteral("un dossier porte ce nom");
    case EIO: return QStringLiteral("erreur matérielle du disque");
    case ENAMETOOLONG: return QStringLiteral("nom trop long");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

WriteResult failedErrno(const QString &path, int error)
{
    return failed(path, failureOfErrno(error), detailOfErrno(error));
}

// The temporary file's name: hidden, beside the target, short enough for any
// target name (a name of 255 bytes leaves no room for a suffix).
QByteArray temporaryName(const QByteArray &folder, const QByteArray &name)
{
    int keep = std::min<int>(name.size(), 40);
    while (keep > 0 && keep < name.size() && (uchar(name.at(keep)) & 0xC0) == 0x80)
        --keep; // never cut a letter in two
    return folder + "/." + name.left(keep) + ".XXXXXX";
}

// Writes everything, resuming short writes; the seam stands in for a disk
// that fills up. already: the bytes of the file written before these.
bool writeAll(int fd, const char *data, qint64 size, int &error, qint64 already = 0)
{
    qint64 done = 0;
    while (done < size) {
        qint64 chunk = size - done;
        FailureSeam &s = seam();
        if (s.active) {
            const qint64 room = s.bytesBefore - already - done;
            if (room <= 0) {
                if (s.kill)
                    ::raise(SIGKILL);
                ++s.failures;
                error = s.error;
                return false;
            }
            chunk = std::min(chunk, room);
        }
        const ssize_t n = ::write(fd, data + done, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        done += n;
    }
    return true;
}

// A file system that offers no sync (FAT through FUSE among them) answers
// so: the bytes were written all the same, and the file is as good as the
// file system can make it.
bool syncNotOffered(int error)
{
    return error == ENOSYS || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP;
}

// Syncs the file; false with errno. The seam stands in for a file system's answer.
bool syncFile(int fd)
{
    if (const int error = seam().syncError) {
        errno = error;
        return false;
    }
    return ::fsync(fd) == 0;
}

// A file system that keeps no permission bits says so when asked to set them
// (FAT through FUSE answers ENOSYS, FAT in the kernel EPERM for bits it cannot
// hold): the file keeps what the file system gives it, as every file there.
bool permissionsNotKept(int error)
{
    return error == ENOSYS || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

bool setPermissions(int fd, mode_t permissions)
{
    if (const int error = seam().permissionsError) {
        errno = error;
        return false;
    }
    return ::fchmod(fd, permissions) == 0;
}

// A file system without hard links (FAT, exFAT) answers so when asked for one.
bool hardLinksNotOffered(int error)
{
    return error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK;
}

bool hardLink(const QByteArray &from, const QByteArray &to)
{
    if (const int error = seam().linkError) {
        errno = error;
        return false;
    }
    return ::link(from.constData(), to.constData()) == 0;
}

// A file system whose renames cannot be told not to replace (FAT through
// FUSE) answers EINVAL, or ENOSYS and the like where the call is missing.
bool noReplaceRenameNotOffered(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (const int error = seam().noReplaceError) {
        errno = error;
        return false;
    }
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

// What lies at a name that is no regular file, in the words the user reads;
// empty for a regular file.
QString kindOfEntry(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("un dossier");
    if (S_ISFIFO(mode))
        return QStringLiteral("un tube nommé");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un périphérique");
    if (S_ISSOCK(mode))
        return QStringLiteral("une prise de communication (socket)");
    if (S_ISLNK(mode))
        return QStringLiteral("un lien symbolique");
    return QStringLiteral("un fichier spécial");
}

WriteResult notRegular(const QString &path, mode_t mode)
{
    return failed(path, WriteFailure::NotRegularFile, kindOfEntry(mode));
}

// Whether the write may replace what lies at target (links already followed
// where they are to be): nothing, a regular file, or a link the caller asks
// to replace (ReplaceLink), or one that leads nowhere and is written through
// at its own name. Anything else fails the write, for path.
bool replaceable(const QByteArray &target, const QString &path, WriteResult &refusal)
{
    struct stat found {};
    if (::lstat(target.constData(), &found) != 0 || S_ISREG(found.st_mode) || S_ISLNK(found.st_mode))
        return true;
    refusal = notRegular(path, found.st_mode);
    return false;
}

mode_t currentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// Why the partial file could not be made in a folder that does not exist: a
// folder missing because it could not be made where it belongs (the nearest
// folder that exists refuses new entries, as a read-only program folder does
// to its sub-folders) meets a refused access first; one that could be made
// there is simply missing.
int errorOfMissingFolder(const QByteArray &folder)
{
    QByteArray existing = folder;
    struct stat st {};
    while (::stat(existing.constData(), &st) != 0) {
        const int slash = existing.lastIndexOf('/');
        if (errno != ENOENT || slash < 0 || existing == "/")
            return ENOENT;
        existing = slash > 0 ? existing.left(slash) : QByteArray("/");
    }
    if (existing == folder || !S_ISDIR(st.st_mode))
        return ENOENT;
    if (::faccessat(AT_FDCWD, existing.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return ENOENT;
    return errno == EACCES || errno == EPERM || errno == EROFS ? errno : ENOENT;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

WriteFailure failureOfErrno(int error)
{
    switch (error) {
    case 0: return WriteFailure::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return WriteFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return WriteFailure::AccessDenied;
    case ENOENT:
    case ENOTDIR: return WriteFailure::NoFolder;
    case EEXIST: return WriteFailure::Exists;
    default: return WriteFailure::Other;
    }
}

QString causeText(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::None: return QString();
    case WriteFailure::DiskFull: return QStringLiteral("le disque est plein");
    case WriteFailure::AccessDenied: return QStringLiteral("accès refusé");
    case WriteFailure::NoFolder: return QStringLiteral("son dossier n'existe pas");
    case WriteFailure::Exists: return QStringLiteral("un fichier de ce nom existe déjà");
    case WriteFailure::NotRegularFile: return QStringLiteral("ce n'est pas un fichier ordinaire");
    case WriteFailure::Other: break;
    }
    return QStringLiteral("erreur d'écriture sur le disque");
}

QString WriteResult::cause() const
{
    if (failure == WriteFailure::Other && !detail.isEmpty())
        return causeText(failure) + QStringLiteral(" (") + detail + QLatin1Char(')');
    if (failure == WriteFailure::NotRegularFile && !detail.isEmpty())
        return causeText(failure) + QStringLiteral(" mais ") + detail;
    return causeText(failure);
}

QString WriteResult::message() const
{
    if (ok())
        return QString();
    const QString file = QDir::toNativeSeparators(path);
    if (failure == WriteFailure::NotRegularFile && !notKeptThere.isEmpty()) {
        const QString what = detail.isEmpty() ? QStringLiteral("un fichier ordinaire")
                                              : QStringLiteral("un fichier ordinaire mais ") + detail;
        return QStringLiteral("Le fichier %1 n'est pas %2 : %3.").arg(file, what, notKeptThere);
    }
    return QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(file, cause());
}

WriteResult checkRegularFileAt(const QString &path)
{
    WriteResult r;
    r.path = path;
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) == 0 && !S_ISREG(found.st_mode))
        return notRegular(path, found.st_mode);
    return r;
}

// Bytes are gathered up to this size before they go to the disk: a producer
// that writes a few bytes at a time costs a system call per chunk, not per write.
constexpr qsizetype kStreamChunk = 64 * 1024;

struct UserFileStream::Private {
    QString path;
    WriteMode mode = WriteMode::Replace;
    QByteArray folder;
    QByteArray temporary; // the partial file, once made
    quint64 entry = 0;    // its entry in the record of partial files
    quint64 holderEntry = 0; // the empty file holding a name taken without a link
    int fd = -1;
    bool synced = false;  // written out, synced and closed: only the name is left
    bool committed = false;
    QByteArray pending;   // accepted, not yet on the disk
    qint64 onDisk = 0;
    WriteResult result;

    // Where bytes for name go: through a link to its target, unless the
    // link itself is to be replaced.
    QByteArray targetOf(const QString &name) const
    {
        QString target = QFileInfo(name).absoluteFilePath();
        if (mode == WriteMode::Replace) {
            const QFileInfo info(target);
            if (info.isSymLink()) {
                const QString canonical = info.canonicalFilePath();
                target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
            }
        }
        return QFile::encodeName(target);
    }

    bool fail(int error)
    {
        if (result.ok())
            result = failedErrno(path, error);
        return false;
    }

    bool writeOut(const char *data, qint64 size)
    {
        int error = 0;
        if (!writeAll(fd, data, size, error, onDisk))
            return fail(error);
        onDisk += size;
        return true;
    }

    // Everything to the disk, synced, and the file closed.
    bool finish()
    {
        if (synced)
            return true;
        bool ok = result.ok() && fd >= 0;
        if (ok && !pending.isEmpty())
            ok = writeOut(pending.constData(), pending.size());
        pending.clear();
        if (ok && !syncFile(fd)) {
            const int error = errno;
            if (!syncNotOffered(error))
                ok = fail(error);
        }
        if (fd >= 0 && ::close(fd) != 0 && ok)
            ok = fail(errno);
        fd = -1;
        synced = ok;
        return ok;
    }

    void removePartial()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.isEmpty() && !committed)
            ::unlink(temporary.constData());
        temporary.clear();
        forgetPartialFile(std::exchange(entry, 0));
    }

    // Gives the synced partial file the name target without ever replacing a
    // file there; EEXIST when one lies there. link() is the one call that
    // does so at once; a file system without hard links is asked for a
    // rename that does not replace, and where it has none either, the name
    // is taken by an empty file of ours first, and the partial file renamed
    // over that one only.
    bool placeWithoutReplacing(const QByteArray &target, int &error)
    {
        if (hardLink(temporary, target)) {
            ::unlink(temporary.constData());
            return true;
        }
        error = errno;
        if (!hardLinksNotOffered(error))
            return false;
        if (renameNoReplace(temporary, target))
            return true;
        error = errno;
        if (!noReplaceRenameNotOffered(error))
            return false;
        const int holder = makeRecordedFileNamed(target, holderEntry);
        if (holder < 0) {
            error = errno;
            forgetPartialFile(std::exchange(holderEntry, 0));
            return false;
        }
        struct stat made {}, named {};
        const bool identified = ::fstat(holder, &made) == 0;
        ::close(holder);
        const auto holdsName = [&] {
            return identified && ::lstat(target.constData(), &named) == 0 && made.st_dev == named.st_dev
                   && made.st_ino == named.st_ino;
        };
        reachKillPoint(KillPoint::NameHeld);
        // Still the very file made above: the rename replaces nothing else.
        bool ok = holdsName();
        if (!ok)
            error = EEXIST;
        else if (::rename(temporary.constData(), target.constData()) != 0)
            ok = (error = errno, false);
        if (ok)
            reachKillPoint(KillPoint::NameGiven);
        if (!ok && holdsName())
            ::unlink(target.constData()); // the name given back as it was
        forgetPartialFile(std::exchange(holderEntry, 0));
        return ok;
    }
};

UserFileStream::UserFileStream(const QString &path, WriteMode mode) : d(std::make_unique<Private>())
{
    d->path = path;
    d->mode = mode;
    d->result.path = path;
}

UserFileStream::~UserFileStream() { d->removePartial(); }

bool UserFileStream::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly)) {
        d->result = failed(d->path, WriteFailure::Other, QStringLiteral("stream opened twice or for reading"));
        return false;
    }
    if (d->path.isEmpty()) {
        d->result = failed(d->path, WriteFailure::NoFolder, QStringLiteral("no file name"));
        return false;
    }
    const QByteArray target = d->targetOf(d->path);
    const int slash = target.lastIndexOf('/');
    d->folder = slash > 0 ? target.left(slash) : QByteArray("/");
    // Nothing is made beside a folder, fifo, socket or device the name holds.
    if (d->mode != WriteMode::NeverReplace && !replaceable(target, d->path, d->result))
        return false;

    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    const bool replacing = d->mode != WriteMode::NeverReplace && ::stat(target.constData(), &existing) == 0
                           && S_ISREG(existing.st_mode);
    d->temporary = temporaryName(d->folder, target.mid(slash + 1));
    d->fd = makeRecordedFile(d->temporary, d->entry);
    if (d->fd < 0) {
        const int error = errno;
        d->temporary.clear();
        return d->fail(error == ENOENT ? errorOfMissingFolder(d->folder) : error);
    }
    const mode_t permissions = replacing ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
    if (!setPermissions(d->fd, permissions) && !permissionsNotKept(errno)) {
        d->fail(errno);
        d->removePartial();
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

const WriteResult &UserFileStream::result() const { return d->result; }

qint64 UserFileStream::written() const { return d->onDisk + d->pending.size(); }

qint64 UserFileStream::readData(char *, qint64) { return -1; }

qint64 UserFileStream::writeData(const char *data, qint64 size)
{
    if (!d->result.ok() || d->fd < 0 || d->synced)
        return -1;
    if (d->pending.size() + size < kStreamChunk) {
        d->pending.append(data, size);
        return size;
    }
    if (!d->pending.isEmpty()) {
        if (!d->writeOut(d->pending.constData(), d->pending.size()))
            return -1;
        d->pending.clear();
    }
    if (size >= kStreamChunk) {
        if (!d->writeOut(data, size))
            return -1;
    } else {
        d->pending.append(data, size);
    }
    return size;
}

WriteResult UserFileStream::commit(const QString &path)
{
    const QString name = path.isEmpty() ? d->path : path;
    auto outcome = [&](WriteResult r) {
        r.path = name;
        return r;
    };
    if (d->committed)
        return outcome(failed(name, WriteFailure::Other, QStringLiteral("stream committed twice")));
    if (!d->result.ok() || !d->finish()) {
        d->removePartial();
        if (isOpen())
            QIODevice::close();
        return outcome(d->result.ok() ? failed(name, WriteFailure::Other, QStringLiteral("stream not open")) : d->result);
    }
    const QByteArray target = d->targetOf(name);
    int error = 0;
    bool ok;
    if (d->mode == WriteMode::NeverReplace) {
        // A file that appeared meanwhile is kept.
        ok = d->placeWithoutReplacing(target, error);
        if (!ok && error == EEXIST)
            return outcome(failedErrno(name, error)); // the partial file waits for another name
    } else {
        // What took the name meanwhile, if no regular file, stays as it is.
        WriteResult refusal;
        ok = replaceable(target, name, refusal);
        if (!ok)
            d->result = refusal;
        else
            ok = ::rename(d->temporary.constData(), target.constData()) == 0 || (error = errno, false);
    }
    if (!ok) {
        d->fail(error);
        d->removePartial();
        QIODevice::close();
        return outcome(d->result);
    }
    d->committed = true;
    d->temporary.clear();
    forgetPartialFile(std::exchange(d->entry, 0));
    QIODevice::close();
    const int slash = target.lastIndexOf('/');
    syncFolder(slash > 0 ? target.left(slash) : QByteArray("/"));
    WriteResult r;
    r.path = name;
    return r;
}

WriteResult writeUserFile(const QString &path, const QByteArray &bytes, WriteMode mode)
{
    if (mode == WriteMode::NeverReplace && !path.isEmpty()) {
        struct stat existing {};
        if (::lstat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &existing) == 0)
            return failed(path, WriteFailure::Exists, QString());
    }
    UserFileStream stream(path, mode);
    if (!stream.open(QIODevice::WriteOnly))
        return stream.result();
    stream.write(bytes);
    return stream.commit();
}

WriteResult probeFolder(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral(".write-check"));
    QByteArray temporary = temporaryName(QFile::encodeName(folder), QByteArrayLiteral("write-check"));
    quint64 entry = 0;
    const int fd = makeRecordedFile(temporary, entry);
    if (fd < 0)
        return failedErrno(path, errno);
    int error = 0;
    bool ok = writeAll(fd, "ok", 2, error);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    ::unlink(temporary.constData());
    forgetPartialFile(entry);
    if (!ok)
        return failedErrno(path, error);
    WriteResult r;
    r.path = path;
    return r;
}

WriteResult writeUserFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &fill,
                          WriteMode mode)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    if (!fill(buffer, why))
        return failed(path, WriteFailure::Other, why);
    buffer.close();
    return writeUserFile(path, bytes, mode);
}

void setWriteFailureReporter(WriteFailureReporter r) { reporter() = std::move(r); }

void reportWriteFailure(const WriteResult &result)
{
    if (result.ok())
        return;
    // The cause names the system's detail already where it has words for it.
    const QString cause = result.cause();
    qCWarning(lcPlatform).noquote() << "write failed:" << result.path << cause
                                    << (cause.contains(result.detail) ? QString() : result.detail);
    if (reporter())
        reporter()(result);
}

void tellOncePerFile(const WriteResult &result, const std::function<void(const QString &)> &tell)
{
    QSet<QString> &told = filesTold();
    if (result.ok() || told.contains(result.path))
        return;
    told.insert(result.path);
    const QString message = result.message();
    QTimer::singleShot(0, QCoreApplication::instance(), [tell, message] { tell(message); });
}

ScopedWriteFailure::ScopedWriteFailure(qint64 bytesBefore, int error)
{
    FailureSeam &s = seam();
    s.active = true;
    s.kill = false;
    s.bytesBefore = bytesBefore;
    s.error = error;
    s.failures = 0;
}

ScopedWriteFailure::~ScopedWriteFailure() { seam().active = false; }

ScopedSyncFailure::ScopedSyncFailure(int error) { seam().syncError = error; }

ScopedSyncFailure::~ScopedSyncFailure() { seam().syncError = 0; }

ScopedPermissionsFailure::ScopedPermissionsFailure(int error) { seam().permissionsError = error; }

ScopedPermissionsFailure::~ScopedPermissionsFailure() { seam().permissionsError = 0; }

ScopedHardLinkFailure::ScopedHardLinkFailure(int linkError, int noReplaceError)
{
    seam().linkError = linkError;
    seam().noReplaceError = noReplaceError;
}

ScopedHardLinkFailure::~ScopedHardLinkFailure()
{
    seam().linkError = 0;
    seam().noReplaceError = 0;
}

ScopedKillDuringWrite::ScopedKillDuringWrite(qint64 bytesBefore)
{
    FailureSeam &s = seam();
    s.active = true;
    s.bytesBefore = bytesBefore;
    s.kill = true;
}

ScopedKillDuringWrite::~ScopedKillDuringWrite() { seam() = {}; }

int ScopedWriteFailure::failures() const { return seam().failures; }

} // namespace platform
