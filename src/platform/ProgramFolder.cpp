#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_folderName = QStringLiteral("ambrelo");
QByteArray g_variable = "AMBRELO_HOME";
} // namespace

void ProgramFolder::configure(const QString &folderName, const char *overrideVariable)
{
    g_folderName = folderName;
    g_variable = overrideVariable;
}

QString ProgramFolder::path()
{
    QString root = qEnvironmentVariable(g_variable.constData());
    if (root.isEmpty() || !QDir::isAbsolutePath(root)) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty() || !QDir::isAbsolutePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        root = data + QLatin1Char('/') + g_folderName;
    }
    root = QDir::cleanPath(root);
    QDir().mkpath(root);
    return root;
}

QString ProgramFolder::filePath(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return rel.isEmpty() ? path() : path() + QLatin1Char('/') + rel;
}

bool ProgramFolder::makeFolder(const QString &relative)
{
    return QDir().mkpath(filePath(relative));
}

bool ProgramFolder::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool ProgramFolder::copyShippedFile(const QString &resource, const QString &relative)
{
    const QString target = filePath(relative);
    const QFileInfo info(target);
    if (info.exists())
        return info.isFile();
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    if (!QFile::copy(resource, target))
        return false;
    // Resources are read-only; the user's copy must not be.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

bool ProgramFolder::seedFolderOnce(const QString &relative, const QString &resourceFolder)
{
    const QString folder = filePath(relative);
    if (QFileInfo::exists(folder))
        return QFileInfo(folder).isDir();
    if (!QDir().mkpath(folder))
        return false;
    QDirIterator it(resourceFolder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        copyShippedFile(it.filePath(), relative + QLatin1Char('/') + it.fileName());
    }
    return true;
}

} // namespace platform
