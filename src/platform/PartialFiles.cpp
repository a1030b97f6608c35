#include "PartialFiles.h"

#include "ProgramFolder.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kJournalFolder[] = ".partial-files";
// The first line of every journal: a file without it is not one of ours.
constexpr char kJournalHeader[] = "partial files in progress 1\n";
// A journal lives only while something is in progress: one much larger than
// this is not one of ours either.
constexpr qint64 kLargestJournal = 16 * 1024 * 1024;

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

// A fresh start has recorded nothing.
AMBRELO_STATE_RESET([] {
    std::lock_guard guard(g_journalLock);
    g_journal.close();
    g_journal.toldUnrecorded = false;
});

struct RecordedPartial {
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray path;
};

// The entries of a journal still in progress when its copy ended.
QHash<quint64, RecordedPartial> entriesInProgress(const QByteArray &content)
{
    QHash<quint64, RecordedPartial> entries;
    const QList<QByteArray> lines = content.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        bool ok = false;
        if (fields.size() == 5 && fields[0] == "+") {
            RecordedPartial r;
            const quint64 entry = fields[1].toULongLong(&ok);
            bool device = false, inode = false;
            r.device = dev_t(fields[2].toULongLong(&device));
            r.inode = ino_t(fields[3].toULongLong(&inode));
            r.path = QByteArray::fromHex(fields[4]);
            if (ok && device && inode && r.path.startsWith('/'))
                entries.insert(entry, r);
        } else if (fields.size() == 2 && fields[0] == "-") {
            const quint64 entry = fields[1].toULongLong(&ok);
            if (ok)
                entries.remove(entry);
        }
    }
    return entries;
}

// Removes what the gone copy of this journal left in progress; true when
// nothing of it is left.
bool clearJournal(int fd, QStringList &removed)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || info.st_size > kLargestJournal)
        return false;
    QFile reader;
    if (!reader.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    const QByteArray content = reader.readAll();
    if (!content.startsWith(kJournalHeader))
        return false;
    bool cleared = true;
    const QHash<quint64, RecordedPartial> entries = entriesInProgress(content.mid(qsizetype(sizeof(kJournalHeader)) - 1));
    for (const RecordedPartial &r : entries) {
        struct stat file {};
        if (::lstat(r.path.constData(), &file) != 0)
            continue; // named or removed before the copy ended
        if (!S_ISREG(file.st_mode) || file.st_dev != r.device || file.st_ino != r.inode || file.st_uid != ::getuid())
            continue; // another file now: not ours
        if (::unlink(r.path.constData()) == 0) {
            removed << QFile::decodeName(r.path);
        } else {
            cleared = false;
            qCWarning(lcPlatform) << "leftover" << QFile::decodeName(r.path) << "cannot be removed";
        }
    }
    return cleared;
}

} // namespace

quint64 notePartialFile(const QByteArray &path, int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return 0;
    std::lock_guard guard(g_journalLock);
    if (!g_journal.open())
        return 0;
    const quint64 entry = g_journal.next++;
    const QByteArray line = "+ " + QByteArray::number(entry) + ' ' + QByteArray::number(quint64(info.st_dev)) + ' '
                            + QByteArray::number(quint64(info.st_ino)) + ' ' + path.toHex() + '\n';
    if (!appendJournalLine(g_journal.fd, line)) {
        qCWarning(lcPlatform) << "the partial file" << QFile::decodeName(path) << "cannot be recorded";
        return 0;
    }
    g_journal.live.insert(entry);
    return entry;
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
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held: its copy still runs (this one's own among them).
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesOpenFile(fd, path) && clearJournal(fd, removed)
            && namesOpenFile(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
    ::rmdir(QFile::encodeName(folder).constData()); // only when empty
    return removed;
}

} // namespace platform
