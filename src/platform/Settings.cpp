#include "Settings.h"

#include "FileWriter.h"
#include "RegularFile.h"
#include "SettingsText.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The file's text and its edits are SettingsText's; this is the store around
// them: the files, their lock, and what this process knows of each.
//
// Both programs (and two copies of one) may write the same file. A write takes
// an exclusive lock on "<file>.lock" beside it, reads the file again when it
// changed since it was read, applies its one change to those fresh lines and
// replaces the file through the shared writer before letting go, so a key
// another process wrote is never lost. Reads need no lock: the file is always
// replaced whole, by a rename.

namespace platform {

namespace {

// Identity of the file a view was read from: a replaced file (a new inode),
// a changed size or modification time (to the nanosecond) all make it differ.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;

    static FileStamp of(const struct stat &st)
    {
        FileStamp s;
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.seconds = st.st_mtim.tv_sec;
        s.nanoseconds = st.st_mtim.tv_nsec;
        return s;
    }
    static FileStamp ofPath(const QByteArray &path)
    {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 ? of(st) : FileStamp();
    }
    bool operator==(const FileStamp &) const = default;
};

// Holds an exclusive lock on the file beside the settings that every writer
// takes. Without it (a read-only folder) the write goes on unlocked.
class WriteLock {
public:
    explicit WriteLock(const QByteArray &settingsPath)
    {
        const int slash = settingsPath.lastIndexOf('/');
        if (slash > 0)
            QDir().mkpath(QFile::decodeName(settingsPath.left(slash)));
        const QByteArray lockPath = settingsPath + ".lock";
        // Opened without waiting: a fifo at its name is locked, never waited on.
        m_fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (m_fd < 0)
            m_fd = ::open(lockPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    int m_fd = -1;
};

// What one application's file holds as far as this process knows: the lines
// read (stamp tells from which file) with the changes that could not be
// written applied on top. Those stay pending, and every later write carries
// them, until one reaches the disk.
struct Store {
    QString path;
    QByteArray nativePath;
    bool loaded = false;
    FileStamp stamp;
    SettingsText view;
    std::vector<SettingsChange> pending;
    bool unreadableLogged = false;
};

QHash<QString, Store> &cache()
{
    static QHash<QString, Store> stores;
    return stores;
}

// Reads the file as it is now. A missing file is empty; a file that exists
// but cannot be read gives errno.
bool readFile(const QByteArray &path, QByteArray &bytes, FileStamp &stamp, int &error)
{
    bytes.clear();
    stamp = FileStamp();
    // A fifo or a device at its name is not read: it would hold the start.
    const int fd = openRegularFile(path);
    if (fd < 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        // The stamp of the very file read: a rename meanwhile cannot mix
        // the old content with the new file's identity.
        stamp = FileStamp::of(st);
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size())
                bytes.resize(done + 4096);
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            done += n;
        }
        bytes.resize(done);
    }
    if (!ok)
        error = errno;
    ::close(fd);
    return ok;
}

void setView(Store &store, QByteArray bytes)
{
    store.view = SettingsText(std::move(bytes));
    for (const SettingsChange &change : store.pending)
        if (auto changed = store.view.edited(change))
            store.view = SettingsText(std::move(*changed));
}

// Brings the view up to date with the file. Returns false (and errno) when
// the file exists but cannot be read.
bool refresh(Store &store, int &error)
{
    if (store.loaded && FileStamp::ofPath(store.nativePath) == store.stamp)
        return true;
    QByteArray bytes;
    FileStamp stamp;
    if (!readFile(store.nativePath, bytes, stamp, error))
        return false;
    store.stamp = stamp;
    store.loaded = true;
    setView(store, std::move(bytes));
    return true;
}

Store &load(const QString &app)
{
    const QString path = Settings::filePath(app);
    Store &store = cache()[path];
    if (store.path.isEmpty()) {
        store.path = path;
        store.nativePath = QFile::encodeName(path);
    }
    int error = 0;
    if (!refresh(store, error) && !store.loaded) {
        // Unreadable: nothing is known of it (and write never replaces it).
        if (!std::exchange(store.unreadableLogged, true))
            qCWarning(lcPlatform) << "settings file" << path << "cannot be read:" << std::strerror(error)
                                  << "- defaults are used";
        setView(store, QByteArray());
    }
    return store;
}

// A name that holds no regular file (a folder, a fifo, a link to a device)
// keeps no settings: nothing failed on a disk, and it is left as it is.
WriteResult keptNowhere(WriteResult result)
{
    if (result.failure == WriteFailure::NotRegularFile)
        result.notKeptThere = QStringLiteral("les réglages n'y sont pas enregistrés");
    return result;
}

// A file that exists but cannot be read: writing now would replace lines we
// do not know, so the write fails with the reason.
WriteResult unreadable(const Store &store, int error)
{
    if (error == EINVAL || error == EISDIR) {
        // The reader's answer for what is no regular file.
        const WriteResult other = checkRegularFileAt(store.path);
        if (!other.ok())
            return keptNowhere(other);
    }
    WriteResult result;
    result.path = store.path;
    result.failure = error == 0 ? WriteFailure::Other : failureOfErrno(error);
    result.detail = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

// While a batch holds the writes, changes stay pending in memory and the
// apps whose file they change are noted; the batch's end writes each once.
int g_batchDepth = 0;
QStringList &heldApps()
{
    static QStringList apps;
    return apps;
}

// A fresh start has read no settings file and holds no batch.
AMBRELO_STATE_RESET([] {
    cache().clear();
    g_batchDepth = 0;
    heldApps().clear();
});

// Writes what is pending for one file, under the lock, on the file as it is
// now (re-read with the pending changes on top when another program changed it).
bool flush(const QString &app)
{
    Store &store = load(app);
    if (store.pending.empty())
        return true;
    const WriteLock lock(store.nativePath);
    int error = 0;
    if (!refresh(store, error)) {
        const WriteResult result = unreadable(store, error);
        reportWriteFailure(result);
        return false;
    }
    const WriteResult result = keptNowhere(writeUserFile(store.path, store.view.bytes()));
    if (!result) {
        reportWriteFailure(result);
        return false;
    }
    store.pending.clear();
    store.stamp = FileStamp::ofPath(store.nativePath);
    return true;
}

// Makes one change in the file, under the lock, on the file as it is now.
bool write(const QString &app, const SettingsChange &change)
{
    Store &store = load(app);
    if (g_batchDepth > 0) {
        if (auto changed = store.view.edited(change)) {
            store.view = SettingsText(std::move(*changed));
            store.pending.push_back(change);
            if (!heldApps().contains(app))
                heldApps() << app;
        }
        return true;
    }
    const WriteLock lock(store.nativePath);
    int error = 0;
    if (!refresh(store, error)) {
        // Writing now would replace a file whose lines we do not know.
        const WriteResult result = unreadable(store, error);
        if (auto changed = store.view.edited(change))
            store.view = SettingsText(std::move(*changed));
        store.pending.push_back(change);
        reportWriteFailure(result);
        return false;
    }
    std::optional<QByteArray> changed = store.view.edited(change);
    if (!changed && store.pending.empty())
        return true;
    const QByteArray bytes = changed ? *changed : store.view.bytes();
    const WriteResult result = keptNowhere(writeUserFile(store.path, bytes));
    store.view = SettingsText(bytes);
    if (!result) {
        store.pending.push_back(change);
        reportWriteFailure(result);
        return false;
    }
    store.pending.clear();
    store.stamp = FileStamp::ofPath(store.nativePath);
    return true;
}

} // namespace

SettingsWriteBatch::SettingsWriteBatch() { ++g_batchDepth; }

SettingsWriteBatch::~SettingsWriteBatch()
{
    if (--g_batchDepth > 0)
        return;
    const QStringList apps = std::exchange(heldApps(), {});
    for (const QString &app : apps)
        flush(app);
}

QString Settings::configFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

namespace {

QString madeFilePath(const QString &app)
{
    // The application name becomes a file name: plain characters, lower case,
    // so that names differing only in case share one file.
    QString safe = app.toLower();
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return Settings::configFolder() + QLatin1Char('/') + safe + QLatin1Char('/') + safe + QStringLiteral(".ini");
}

} // namespace

QString Settings::filePath(const QString &app)
{
    // Asked at every read of a setting: the last answer is kept, with what
    // it was made of (the name, and the two variables the folder comes from).
    struct Last {
        QString app;
        QByteArray configHome, home;
        QString path;
    };
    thread_local Last last;
    QByteArray configHome = qgetenv("XDG_CONFIG_HOME"), home = qgetenv("HOME");
    if (!last.path.isEmpty() && last.app == app && last.configHome == configHome && last.home == home)
        return last.path;
    last = {app, std::move(configHome), std::move(home), madeFilePath(app)};
    return last.path;
}

void Settings::resetCache() { cache().clear(); }

QString Settings::get(const QString &app, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    return load(app).view.value(section, key).value_or(defaultValue);
}

bool Settings::save(const QString &app, const QString &section, const QString &key,
                    const QString &value)
{
    return write(app, SettingsChange{SettingsChange::Save, section, key, value});
}

bool Settings::remove(const QString &app, const QString &section, const QString &key)
{
    return write(app, SettingsChange{SettingsChange::Remove, section, key, QString()});
}

bool Settings::removeSection(const QString &app, const QString &section)
{
    return write(app, SettingsChange{SettingsChange::RemoveSection, section, QString(), QString()});
}

QStringList Settings::keys(const QString &app, const QString &section)
{
    return load(app).view.keys(section);
}

QStringList Settings::sections(const QString &app)
{
    return load(app).view.sections();
}

bool Settings::getBool(const QString &app, const QString &section, const QString &key, bool defaultValue)
{
    const QString text = get(app, section, key, boolText(defaultValue)).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Vrai"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Faux"))
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        qCWarning(lcPlatform) << "setting" << section << key << "of" << app << "is not a Boolean; using the default";
    return ok ? number != 0.0 : defaultValue;
}

bool Settings::saveBool(const QString &app, const QString &section, const QString &key, bool value)
{
    return save(app, section, key, boolText(value));
}

} // namespace platform
