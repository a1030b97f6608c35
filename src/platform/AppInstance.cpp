#include "AppInstance.h"

#include "ProgramFolder.h"
#include "Settings.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QStandardPaths>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Tests: runs between the opening of a lock file and its locking.
std::function<void(const QString &)> &avantVerrou()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// A lock held on a file for as long as the process keeps it open: the
// kernel's lock (flock), which goes with the process however it ends, so a
// lock left by a copy that died is taken over at once. The file tells who
// holds it (process, program, host), as Qt's lock files do; Qt's lock files
// take the same kernel lock, so a copy of either kind sees the other. No
// sync of the file: nothing in it needs to outlive the process, and a sync
// costs the start its wait on the disk.
class VerrouFichier {
public:
    enum class Prise { Prise, Tenue, Impossible };

    explicit VerrouFichier(const QString &path) : m_path(path) {}
    ~VerrouFichier() { rendre(); }
    VerrouFichier(const VerrouFichier &) = delete;
    VerrouFichier &operator=(const VerrouFichier &) = delete;

    Prise prendre()
    {
        const QByteArray nom = QFile::encodeName(m_path);
        int fd = -1;
        // A copy that quits removes its file while it still holds the lock
        // on it: one opened just before that removal is then locked without
        // a name, and locks nothing. A lock counts only on the file that is
        // at the path; otherwise the path is opened again.
        for (int essai = 0; fd < 0; ++essai) {
            if (essai == kEssais)
                return Prise::Impossible;
            fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0)
                return Prise::Impossible;
            if (avantVerrou())
                avantVerrou()(m_path);
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int erreur = errno;
                ::close(fd);
                return erreur == EWOULDBLOCK ? Prise::Tenue : Prise::Impossible;
            }
            if (!estAuChemin(fd)) {
                ::close(fd);
                fd = -1;
            }
        }
        const QByteArray qui = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) != 0 || ::write(fd, qui.constData(), size_t(qui.size())) != qui.size())
            qCWarning(lcPlatform) << "the lock file" << m_path << "does not say who holds it";
        m_fd = fd;
        return Prise::Prise;
    }

    // Removes the file, then gives the lock back. The file at the path is
    // removed only when it is the one this lock holds: never another copy's.
    void rendre()
    {
        if (m_fd < 0)
            return;
        if (estAuChemin(m_fd))
            ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    // A path whose file goes again each time it is locked (not a copy of
    // ours: they remove only their own) counts as a place that took no lock.
    static constexpr int kEssais = 100;

    // Whether the path names the very file open on fd.
    bool estAuChemin(int fd) const
    {
        struct stat ouvert {}, chemin {};
        return ::fstat(fd, &ouvert) == 0 && ::stat(QFile::encodeName(m_path).constData(), &chemin) == 0
               && ouvert.st_dev == chemin.st_dev && ouvert.st_ino == chemin.st_ino;
    }

    QString m_path;
    int m_fd = -1;
};

std::vector<std::unique_ptr<VerrouFichier>> g_locks;
int g_answer = -1; // -1 not asked yet, 0 first copy, 1 another copy runs

QString programName()
{
    QString name = QCoreApplication::applicationName().toLower();
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("programme") : name;
}

// The same lock in the user's runtime folder: named after the folder it
// guards, as the folder's real path, so that two ways to one folder meet.
QString runtimeLockPathFor(const QString &kind, const QString &folder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir::cleanPath(folder) : canonical).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return runtime + QLatin1Char('/') + programName() + QLatin1Char('-') + kind + QLatin1Char('-') + hash
           + QStringLiteral(".lock");
}

using Prise = VerrouFichier::Prise;

Prise prendre(const QString &path)
{
    auto lock = std::make_unique<VerrouFichier>(path);
    const Prise prise = lock->prendre();
    if (prise == Prise::Prise)
        g_locks.push_back(std::move(lock));
    return prise;
}

// Takes the folder's lock and its twin in the runtime folder, each where it
// can be made. A copy that started while one place took no lock (a full
// disk, a read-only folder) holds the other, so every later copy finds it
// whichever place it could use. False when another copy holds either.
bool garder(const QString &path, const QString &kind, const QString &folder)
{
    const Prise dossier = prendre(path);
    if (dossier == Prise::Tenue)
        return false;
    const QString runtime = runtimeLockPathFor(kind, folder);
    const Prise prise = prendre(runtime);
    if (prise == Prise::Tenue)
        return false;
    if (dossier == Prise::Impossible && prise == Prise::Impossible)
        qCWarning(lcPlatform) << "neither" << path << "nor" << runtime
                              << "can be locked; another copy would go unnoticed";
    return true;
}

QString instanceSettingsFolder() { return AppInstance::settingsLockPath().section(QLatin1Char('/'), 0, -2); }
} // namespace

QString AppInstance::lockPath() { return ProgramFolder::filePath(QStringLiteral(".instance.lock")); }

QString AppInstance::settingsLockPath()
{
    // Beside the program's settings file.
    const QString settings = Settings::filePath(QCoreApplication::applicationName());
    return settings.left(settings.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/.instance.lock");
}

QString AppInstance::runtimeLockPath() { return runtimeLockPathFor(QStringLiteral("program"), ProgramFolder::path()); }

QString AppInstance::settingsRuntimeLockPath()
{
    return runtimeLockPathFor(QStringLiteral("settings"), instanceSettingsFolder());
}

bool AppInstance::PrevInstance()
{
    if (g_answer >= 0)
        return g_answer == 1;
    QDir().mkpath(instanceSettingsFolder());
    const bool seul = garder(lockPath(), QStringLiteral("program"), ProgramFolder::path())
                      && garder(settingsLockPath(), QStringLiteral("settings"), instanceSettingsFolder());
    if (!seul)
        release();
    g_answer = seul ? 0 : 1;
    return g_answer == 1;
}

void AppInstance::release()
{
    for (auto &lock : g_locks)
        lock->rendre();
    g_locks.clear();
    g_answer = -1;
}

void AppInstance::setBeforeLockHook(std::function<void(const QString &path)> hook) { avantVerrou() = std::move(hook); }

// A fresh start holds no lock and has not asked whether another copy runs.
AMBRELO_STATE_RESET([] {
    AppInstance::release();
    avantVerrou() = nullptr;
});

} // namespace platform
