#include "ProgramFolder.h"

#include <QDir>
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

bool ProgramFolder::copyShippedFile(const QString &shipped, const QString &relative)
{
    const QString target = filePath(relative);
    if (QFileInfo::exists(target))
        return QFileInfo(target).isFile();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    // Copied under a temporary name, then renamed: a half-written copy never
    // stands for the shipped file.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(shipped, partial))
        return false;
    QFile::setPermissions(partial, QFile::permissions(partial) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return QFileInfo(target).isFile();
    }
    return true;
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

} // namespace platform
