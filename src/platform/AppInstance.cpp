#include "AppInstance.h"

#include "ProgramFolder.h"
#include "Settings.h"
#include "platform/Journal.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace platform {

namespace {
std::vector<std::unique_ptr<QLockFile>> g_locks;
int g_answer = -1; // -1 not asked yet, 0 first copy, 1 another copy runs

QString programName()
{
    QString name = QCoreApplication::applicationName().toLower();
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("programme") : name;
}

// The same lock in the user's runtime folder, for a folder where none can be
// made: named after the folder it guards.
QString runtimeLockPath(const QString &kind, const QString &folder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray key = QDir::cleanPath(folder).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return runtime + QLatin1Char('/') + programName() + QLatin1Char('-') + kind + QLatin1Char('-') + hash
           + QStringLiteral(".lock");
}

enum class Prise { Prise, Tenue, Impossible };

Prise prendre(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (lock->tryLock(0)) {
        g_locks.push_back(std::move(lock));
        return Prise::Prise;
    }
    return lock->error() == QLockFile::LockFailedError ? Prise::Tenue : Prise::Impossible;
}

// Takes the folder's lock, or the runtime one when the folder takes none.
// False when another copy holds it.
bool garder(const QString &path, const QString &kind, const QString &folder)
{
    switch (prendre(path)) {
    case Prise::Prise: return true;
    case Prise::Tenue: return false;
    case Prise::Impossible: break;
    }
    const QString runtime = runtimeLockPath(kind, folder);
    const Prise prise = prendre(runtime);
    if (prise == Prise::Impossible)
        qCWarning(lcPlatform) << "neither" << path << "nor" << runtime
                              << "can be locked; another copy would go unnoticed";
    return prise != Prise::Tenue;
}
} // namespace

QString AppInstance::lockPath() { return ProgramFolder::filePath(QStringLiteral(".instance.lock")); }

QString AppInstance::settingsLockPath()
{
    // Beside the program's settings file.
    const QString settings = Settings::filePath(QCoreApplication::applicationName());
    return settings.left(settings.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/.instance.lock");
}

bool AppInstance::PrevInstance()
{
    if (g_answer >= 0)
        return g_answer == 1;
    const QString settingsFolder = settingsLockPath().section(QLatin1Char('/'), 0, -2);
    QDir().mkpath(settingsFolder);
    const bool seul = garder(lockPath(), QStringLiteral("program"), ProgramFolder::path())
                      && garder(settingsLockPath(), QStringLiteral("settings"), settingsFolder);
    if (!seul)
        release();
    g_answer = seul ? 0 : 1;
    return g_answer == 1;
}

void AppInstance::release()
{
    for (auto &lock : g_locks)
        lock->unlock();
    g_locks.clear();
    g_answer = -1;
}

// A fresh start holds no lock and has not asked whether another copy runs.
AMBRELO_STATE_RESET([] { AppInstance::release(); });

} // namespace platform
