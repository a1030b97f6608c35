#include "AppInstance.h"

#include "ProgramFolder.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <memory>

namespace platform {

namespace {
std::unique_ptr<QLockFile> g_lock;
int g_answer = -1; // -1 not asked yet, 0 first copy, 1 another copy runs
} // namespace

QString AppInstance::lockPath()
{
    const QByteArray key = QDir::cleanPath(Settings::configFolder()).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return ProgramFolder::filePath(QStringLiteral(".instance-") + hash + QStringLiteral(".lock"));
}

bool AppInstance::PrevInstance()
{
    if (g_answer >= 0)
        return g_answer == 1;
    g_lock = std::make_unique<QLockFile>(lockPath());
    g_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (g_lock->tryLock(0)) {
        g_answer = 0;
    } else {
        g_answer = g_lock->error() == QLockFile::LockFailedError ? 1 : 0;
        g_lock.reset();
    }
    return g_answer == 1;
}

void AppInstance::release()
{
    if (g_lock)
        g_lock->unlock();
    g_lock.reset();
    g_answer = -1;
}

} // namespace platform
