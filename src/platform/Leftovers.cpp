#include "Leftovers.h"

#include "PartialFiles.h"
#include "platform/Journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The program's name as the scratch folders begin with it.
QString scratchPrefix()
{
    QString name = QCoreApplication::applicationName().toLower();
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return (name.isEmpty() ? QStringLiteral("programme") : name) + QLatin1Char('-');
}

bool ownedDirectory(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// A scratch folder no running copy owns: its mark there and free. A folder
// without the mark is not known to be ours (or is still in the making): kept.
bool abandonedScratch(const QString &folder)
{
    const QString lockPath = folder + QLatin1Char('/') + ScratchFolder::ownerLockName();
    if (!QFileInfo(lockPath).isFile() || QFileInfo(lockPath).isSymLink())
        return false;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0); // stale only when its process is gone
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

void removeScratchFolders(QStringList &removed)
{
    const QString temp = QDir::tempPath();
    const QRegularExpression name(QStringLiteral("^%1[a-z]+-[A-Za-z0-9]{6}$")
                                      .arg(QRegularExpression::escape(scratchPrefix())));
    const QFileInfoList folders = QDir(temp).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QString path = folder.absoluteFilePath();
        if (!name.match(folder.fileName()).hasMatch() || !ownedDirectory(path) || !abandonedScratch(path))
            continue;
        if (QDir(path).removeRecursively())
            removed << path;
        else
            qCWarning(lcPlatform) << "leftover scratch folder" << path << "cannot be removed";
    }
}

} // namespace

ScratchFolder::ScratchFolder(const QString &purpose)
{
    QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + scratchPrefix() + purpose
                                        + QStringLiteral("-XXXXXX"));
    if (!makeRecordedFolder(path, m_entry)) {
        qCWarning(lcPlatform) << "scratch folder" << QFile::decodeName(path) << "cannot be made:" << std::strerror(errno);
        return;
    }
    m_path = QFile::decodeName(path);
    reachKillPoint(KillPoint::FolderUnmarked);
    // The mark comes first, before anything is put in the folder.
    m_owner = std::make_unique<QLockFile>(filePath(ownerLockName()));
    m_owner->setStaleLockTime(0);
    if (!m_owner->tryLock(0))
        m_owner.reset();
}

ScratchFolder::~ScratchFolder()
{
    if (m_path.isEmpty())
        return;
    // What the folder holds goes first, the mark after it, the folder last:
    // a copy killed in between leaves a folder still marked, or an empty one
    // still recorded, both of which the next start knows as its own.
    bool emptied = true;
    const QFileInfoList content = QDir(m_path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : content) {
        if (entry.fileName() == ownerLockName())
            continue;
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                              : QFile::remove(entry.absoluteFilePath());
        emptied = emptied && gone;
    }
    reachKillPoint(KillPoint::FolderEmptied);
    if (m_owner)
        m_owner->unlock();
    m_owner.reset();
    reachKillPoint(KillPoint::FolderMarkGone);
    if (emptied && ::rmdir(QFile::encodeName(m_path).constData()) == 0) {
        forgetPartialFile(m_entry);
        return;
    }
    // Still recorded, so that the next start tries again.
    qCWarning(lcPlatform) << "scratch folder" << m_path << "cannot be removed";
}

bool ScratchFolder::isValid() const { return !m_path.isEmpty() && m_owner; }

QString ScratchFolder::path() const { return m_path; }

QString ScratchFolder::filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

QString ScratchFolder::ownerLockName() { return QStringLiteral(".owner.lock"); }

QStringList removeLeftovers()
{
    QStringList removed = removeAbandonedPartialFiles();
    removeScratchFolders(removed);
    return removed;
}

} // namespace platform
