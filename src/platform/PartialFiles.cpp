#include "PartialFiles.h"

#include "ProgramFolder.h"
#include "RegularFile.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kJournalFolder[] = ".partial-files";
// The first line of every journal: a file without it is not one of ours.
constexpr char kJournalHeader[] = "partial files in progress 1\n";
// A journal lives only while something is in progress: one much larger than
// this is not one of ours either.
constexpr qint64 kLargestJournal = 16 * 1024 * 1024;

KillPoint g_killAt = KillPoint::None;
// Tests: the time step of a file system standing in for every one, or 0.
int g_timeStepStandIn = 0;

enum class InProgress {
    File,   // a partial file, removed with its name
    Folder, // a scratch folder, removed with what it holds
};

// Whether path names the very file open on fd (a link at path does not).
bool namesOpenFile(int fd, const QByteArray &path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

bool appendJournalLine(int fd, const QByteArray &line)
{
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// This process's journal, made when a partial file is made while none is in
// progress, removed when the last one in progress is done.
struct OwnJournal {
    QByteArray folder;
    QByteArray path;
    int fd = -1;
    pid_t owner = 0;
    quint64 next = 1;
    QSet<quint64> live; // entries in progress
    bool toldUnrecorded = false;

    ~OwnJournal() { close(); }

    void close()
    {
        if (fd >= 0) {
            // A forked child holds its parent's journal open: that one stays
            // the parent's, lock and all.
            if (owner == ::getpid() && live.isEmpty() && namesOpenFile(fd, path)) {
                ::unlink(path.constData());
                ::rmdir(folder.constData()); // only when no other copy's journal lies there
            }
            ::close(fd);
        }
        folder.clear();
        path.clear();
        fd = -1;
        owner = 0;
        next = 1;
        live.clear();
    }

    // Opened in the current program folder, by this process.
    bool open()
    {
        const QByteArray wanted = QFile::encodeName(ProgramFolder::path()) + '/' + kJournalFolder;
        if (fd >= 0 && owner == ::getpid() && folder == wanted)
            return true;
        // A journal of another folder (or the parent's, after a fork) is
        // closed first.
        close();
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (::mkdir(wanted.constData(), 0700) != 0 && errno != EEXIST)
                break;
            QByteArray name = wanted + '/' + QByteArray::number(::getpid()) + "-XXXXXX";
            const int made = ::mkostemp(name.data(), O_CLOEXEC | O_APPEND);
            if (made < 0) {
                if (errno == ENOENT)
                    continue; // the folder went between the two steps: made again
                break;
            }
            // Locked before anything is in it; a clean-up that took the lock
            // first would find it empty and leave it, so it is made again.
            if (::flock(made, LOCK_EX | LOCK_NB) != 0 || !namesOpenFile(made, name)) {
                if (namesOpenFile(made, name))
                    ::unlink(name.constData());
                ::close(made);
                continue;
            }
            reachKillPoint(KillPoint::JournalMade);
            if (!appendJournalLine(made, QByteArray(kJournalHeader))) {
                ::unlink(name.constData());
                ::close(made);
                break;
            }
            folder = wanted;
            path = name;
            fd = made;
            owner = ::getpid();
            return true;
        }
        if (!toldUnrecorded) {
            toldUnrecorded = true;
            qCWarning(lcPlatform) << "partial files cannot be recorded in" << QFile::decodeName(wanted)
                                  << "; a copy killed while writing will leave them";
        }
        return false;
    }
};

std::mutex g_journalLock;
OwnJournal g_journal;

// A fresh start has recorded nothing, and is killed nowhere on purpose.
AMBRELO_STATE_RESET([] {
    std::lock_guard guard(g_journalLock);
    g_journal.close();
    g_journal.toldUnrecorded = false;
    g_killAt = KillPoint::None;
    g_timeStepStandIn = 0;
});

// The clock the kernel stamps files with: a file made after a record never
// bears an earlier time than the record.
qint64 recordTime()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Appends a line to this process's journal, made first when none is open.
// Answers a new entry's number for a first line ("f"/"d"), or 0.
quint64 recordMaking(InProgress kind, const QByteArray &path)
{
    std::lock_guard guard(g_journalLock);
    if (!g_journal.open())
        return 0;
    const quint64 entry = g_journal.next++;
    const QByteArray line = (kind == InProgress::File ? "f " : "d ") + QByteArray::number(entry) + ' '
                            + QByteArray::number(recordTime()) + ' ' + path.toHex() + '\n';
    if (!appendJournalLine(g_journal.fd, line)) {
        qCWarning(lcPlatform) << "the partial file" << QFile::decodeName(path) << "cannot be recorded";
        if (g_journal.live.isEmpty())
            g_journal.close();
        return 0;
    }
    g_journal.live.insert(entry);
    return entry;
}

void recordIdentity(quint64 entry, int fd)
{
    struct stat info {};
    if (entry == 0 || ::fstat(fd, &info) != 0)
        return;
    std::lock_guard guard(g_journalLock);
    if (g_journal.fd < 0 || g_journal.owner != ::getpid() || !g_journal.live.contains(entry))
        return;
    if (!appendJournalLine(g_journal.fd, "= " + QByteArray::number(entry) + ' ' + QByteArray::number(quint64(info.st_dev))
                                             + ' ' + QByteArray::number(quint64(info.st_ino)) + '\n'))
        qCWarning(lcPlatform) << "a partial file's identity cannot be recorded";
}

// Six letters or digits in place of the template's last six.
void chooseName(QByteArray &pathTemplate)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (qsizetype i = pathTemplate.size() - 6; i < pathTemplate.size(); ++i)
        pathTemplate[i] = letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
}

// Records, then makes, a file or folder at a name of the template's shape
// nothing holds yet (or, unless chosen, at the very name given: an EEXIST
// there is the answer, and no identity is recorded, see
// makeRecordedFileNamed). Answers the descriptor open on it, or -1 with errno.
int makeRecorded(QByteArray &pathTemplate, InProgress kind, quint64 &entry, bool choose = true)
{
    entry = 0;
    if (choose && !pathTemplate.endsWith("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (choose)
            chooseName(pathTemplate);
        entry = recordMaking(kind, pathTemplate);
        reachKillPoint(choose ? KillPoint::Recorded : KillPoint::NameRecorded);
        int fd = -1;
        if (kind == InProgress::File) {
            fd = ::open(pathTemplate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } else if (::mkdir(pathTemplate.constData(), 0700) == 0) {
            fd = ::open(pathTemplate.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                const int error = errno;
                ::rmdir(pathTemplate.constData());
                errno = error;
            }
        }
        if (fd < 0) {
            const int error = errno;
            forgetPartialFile(std::exchange(entry, 0));
            if (error == EEXIST && choose)
                continue; // a name taken: another one
            errno = error;
            return -1;
        }
        reachKillPoint(choose ? KillPoint::Made : KillPoint::NameMade);
        if (choose)
            recordIdentity(entry, fd);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

struct RecordedPartial {
    InProgress kind = InProgress::File;
    QByteArray path;
    qint64 recorded = 0; // when the path was recorded, before anything was made
    bool identified = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// The entries of a journal still in progress when its copy ended.
QHash<quint64, RecordedPartial> entriesInProgress(const QByteArray &content)
{
    QHash<quint64, RecordedPartial> entries;
    const QList<QByteArray> lines = content.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        bool ok = false;
        const quint64 entry = fields.size() >= 2 ? fields[1].toULongLong(&ok) : 0;
        if (!ok)
            continue;
        if (fields.size() == 4 && (fields[0] == "f" || fields[0] == "d")) {
            // The path, recorded before anything was made there.
            RecordedPartial r;
            r.kind = fields[0] == "f" ? InProgress::File : InProgress::Folder;
            bool time = false;
            r.recorded = fields[2].toLongLong(&time);
            r.path = QByteArray::fromHex(fields[3]);
            if (time && r.path.startsWith('/'))
                entries.insert(entry, r);
        } else if (fields.size() == 4 && fields[0] == "=" && entries.contains(entry)) {
            // What was made there.
            bool device = false, inode = false;
            RecordedPartial &r = entries[entry];
            r.device = dev_t(fields[2].toULongLong(&device));
            r.inode = ino_t(fields[3].toULongLong(&inode));
            r.identified = device && inode;
        } else if (fields.size() == 5 && fields[0] == "+") {
            // A file made and recorded at once, as copies before this one did.
            RecordedPartial r;
            bool device = false, inode = false;
            r.device = dev_t(fields[2].toULongLong(&device));
            r.inode = ino_t(fields[3].toULongLong(&inode));
            r.path = QByteArray::fromHex(fields[4]);
            r.identified = true;
            if (device && inode && r.path.startsWith('/'))
                entries.insert(entry, r);
        } else if (fields.size() == 2 && fields[0] == "-") {
            entries.remove(entry);
        }
    }
    return entries;
}

qint64 roundedDown(qint64 value, qint64 step)
{
    const qint64 q = value / step;
    return (q * step > value ? q - 1 : q) * step;
}

// Whether the file or folder at path was made when its record was already
// written, by the time its file system gives it: its birth or, where the
// file system keeps none, its last change of state.
bool madeAfterRecord(const QByteArray &path, qint64 recorded)
{
    struct statx info {};
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME, &info) != 0)
        return false;
    const statx_timestamp made = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
    if (g_timeStepStandIn > 0) // such a file system keeps the time rounded down to its step
        return platform::madeAfterRecord(roundedDown(qint64(made.tv_sec), g_timeStepStandIn), recorded,
                                         g_timeStepStandIn);
    return platform::madeAfterRecord(qint64(made.tv_sec), recorded, fileTimeStep(path));
}

// Removes one entry's leftover, when it is still what the gone copy made;
// false when it is and could not be removed.
bool clearEntry(const RecordedPartial &r, QStringList &removed)
{
    struct stat found {};
    if (::lstat(r.path.constData(), &found) != 0)
        return true; // named or removed before the copy ended, or never made
    const bool folder = r.kind == InProgress::Folder;
    if ((folder ? !S_ISDIR(found.st_mode) : !S_ISREG(found.st_mode)) || found.st_uid != ::getuid())
        return true; // another file now: not ours
    if (r.identified) {
        if (found.st_dev != r.device || found.st_ino != r.inode)
            return true;
    } else if ((!folder && found.st_size != 0) || !madeAfterRecord(r.path, r.recorded)) {
        return true; // a file that was there before the record, or holds what the copy never wrote
    }
    const QString path = QFile::decodeName(r.path);
    bool ok;
    if (!folder)
        ok = ::unlink(r.path.constData()) == 0;
    else if (r.identified)
        ok = QDir(path).removeRecursively(); // links in it are removed, never followed
    else
        ok = ::rmdir(r.path.constData()) == 0 || errno == ENOTEMPTY || errno == EEXIST; // only when empty
    if (!ok) {
        qCWarning(lcPlatform) << "leftover" << path << "cannot be removed";
        return false;
    }
    if (!QFileInfo::exists(path))
        removed << path;
    return true;
}

// Removes what the gone copy of this journal left in progress; true when
// nothing of it is left. journalName: the file bears the name this program
// gives its journals.
bool clearJournal(int fd, bool journalName, QStringList &removed)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || info.st_size > kLargestJournal)
        return false;
    QFile reader;
    if (!reader.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    const QByteArray content = reader.readAll();
    const QByteArray header(kJournalHeader);
    // A journal begun by a copy killed before its first line was whole: it
    // records nothing.
    if (journalName && content.size() < header.size() && header.startsWith(content))
        return true;
    if (!content.startsWith(header))
        return false;
    bool cleared = true;
    const QHash<quint64, RecordedPartial> entries = entriesInProgress(content.mid(header.size()));
    for (const RecordedPartial &r : entries)
        cleared = clearEntry(r, removed) && cleared;
    return cleared;
}

} // namespace

int makeRecordedFile(QByteArray &pathTemplate, quint64 &entry)
{
    return makeRecorded(pathTemplate, InProgress::File, entry);
}

int makeRecordedFileNamed(const QByteArray &path, quint64 &entry)
{
    QByteArray name = path;
    return makeRecorded(name, InProgress::File, entry, false);
}

bool makeRecordedFolder(QByteArray &pathTemplate, quint64 &entry)
{
    const int fd = makeRecorded(pathTemplate, InProgress::Folder, entry);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void forgetPartialFile(quint64 entry)
{
    if (entry == 0)
        return;
    std::lock_guard guard(g_journalLock);
    if (g_journal.fd < 0 || g_journal.owner != ::getpid() || !g_journal.live.remove(entry))
        return;
    // Nothing in progress: the journal goes, and its folder when no other
    // copy has one there.
    if (g_journal.live.isEmpty())
        g_journal.close();
    else
        appendJournalLine(g_journal.fd, "- " + QByteArray::number(entry) + '\n');
}

QStringList removeAbandonedPartialFiles()
{
    QStringList removed;
    const QString folder = ProgramFolder::filePath(QLatin1String(kJournalFolder));
    // The names this program gives its journals: "<process>-XXXXXX".
    static const QRegularExpression journalName(QStringLiteral("^[0-9]+-[A-Za-z0-9]{6}$"));
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        // Only a regular file is one of ours: a fifo there would hold the
        // start in its opening for good. Anything else stays as it is.
        const int fd = openRegularFile(path, FollowLinks::No);
        if (fd < 0)
            continue;
        // Held: its copy still runs (this one's own among them).
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesOpenFile(fd, path)
            && clearJournal(fd, journalName.match(name).hasMatch(), removed)
            && namesOpenFile(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
    ::rmdir(QFile::encodeName(folder).constData()); // only when empty
    return removed;
}

int fileTimeStepOfType(qint64 fileSystemType)
{
    switch (fileSystemType) {
    case MSDOS_SUPER_MAGIC: // FAT keeps even seconds only
    case FUSE_SUPER_MAGIC:  // may be FAT, and does not say
        return 2;
    default:
        return 1;
    }
}

int fileTimeStep(const QByteArray &path)
{
    struct statfs info {};
    if (::statfs(path.constData(), &info) != 0)
        return 1;
    return fileTimeStepOfType(qint64(info.f_type));
}

bool madeAfterRecord(qint64 madeSeconds, qint64 recorded, int stepSeconds)
{
    const qint64 step = std::max(stepSeconds, 1);
    // A file system keeps a time rounded down to its step: a file made in
    // the step its record was written in bears that step's start, which may
    // lie before the record (a second before it on FAT).
    const qint64 recordedSeconds = roundedDown(recorded, 1000000000) / 1000000000;
    return roundedDown(madeSeconds, step) >= roundedDown(recordedSeconds, step);
}

void reachKillPoint(KillPoint point)
{
    if (point != KillPoint::None && point == g_killAt)
        ::raise(SIGKILL);
}

ScopedFileTimeStep::ScopedFileTimeStep(int seconds) { g_timeStepStandIn = seconds; }

ScopedFileTimeStep::~ScopedFileTimeStep() { g_timeStepStandIn = 0; }

ScopedKillAt::ScopedKillAt(KillPoint point) { g_killAt = point; }

ScopedKillAt::~ScopedKillAt() { g_killAt = KillPoint::None; }

} // namespace platform
