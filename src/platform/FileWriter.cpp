#include "FileWriter.h"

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
    int failures = 0;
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
// that fills up.
bool writeAll(int fd, const char *data, qint64 size, int &error)
{
    qint64 done = 0;
    while (done < size) {
        qint64 chunk = size - done;
        FailureSeam &s = seam();
        if (s.active) {
            const qint64 room = s.bytesBefore - done;
            if (room <= 0) {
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

mode_t currentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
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
    case WriteFailure::Other: break;
    }
    return QStringLiteral("erreur d'écriture sur le disque");
}

QString WriteResult::cause() const
{
    if (failure == WriteFailure::Other && !detail.isEmpty())
        return causeText(failure) + QStringLiteral(" (") + detail + QLatin1Char(')');
    return causeText(failure);
}

QString WriteResult::message() const
{
    if (ok())
        return QString();
    return QStringLiteral("Le fichier %1 n'a pas pu être enregistré : %2.").arg(QDir::toNativeSeparators(path), cause());
}

WriteResult writeUserFile(const QString &path, const QByteArray &bytes, WriteMode mode)
{
    if (path.isEmpty())
        return failed(path, WriteFailure::NoFolder, QStringLiteral("no file name"));

    // Where the bytes go: through a link to its target, unless the link
    // itself is to be replaced.
    QString target = QFileInfo(path).absoluteFilePath();
    if (mode == WriteMode::Replace) {
        const QFileInfo info(target);
        if (info.isSymLink()) {
            const QString canonical = info.canonicalFilePath();
            target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
        }
    }
    const QByteArray targetBytes = QFile::encodeName(target);
    const int slash = targetBytes.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? targetBytes.left(slash) : QByteArray("/");

    struct stat existing {};
    const bool replacing = ::stat(targetBytes.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (mode == WriteMode::NeverReplace && ::lstat(targetBytes.constData(), &existing) == 0)
        return failed(path, WriteFailure::Exists, QString());

    QByteArray temporary = temporaryName(folder, targetBytes.mid(slash + 1));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failedErrno(path, errno);

    int error = 0;
    const mode_t permissions = replacing ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
    bool ok = ::fchmod(fd, permissions) == 0 || (error = errno, false);
    ok = ok && writeAll(fd, bytes.constData(), bytes.size(), error);
    ok = ok && (::fsync(fd) == 0 || (error = errno, false));
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok) {
        if (mode == WriteMode::NeverReplace) {
            // link() never replaces: a file that appeared meanwhile is kept.
            ok = ::link(temporary.constData(), targetBytes.constData()) == 0 || (error = errno, false);
            ::unlink(temporary.constData());
        } else {
            ok = ::rename(temporary.constData(), targetBytes.constData()) == 0 || (error = errno, false);
        }
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return failedErrno(path, error);
    }
    syncFolder(folder);
    WriteResult r;
    r.path = path;
    return r;
}

WriteResult probeFolder(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral(".write-check"));
    QByteArray temporary = temporaryName(QFile::encodeName(folder), QByteArrayLiteral("write-check"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failedErrno(path, errno);
    int error = 0;
    bool ok = writeAll(fd, "ok", 2, error);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    ::unlink(temporary.constData());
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
    qCWarning(lcPlatform).noquote() << "write failed:" << result.path << result.cause() << result.detail;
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
    s.bytesBefore = bytesBefore;
    s.error = error;
    s.failures = 0;
}

ScopedWriteFailure::~ScopedWriteFailure() { seam().active = false; }

int ScopedWriteFailure::failures() const { return seam().failures; }

} // namespace platform
