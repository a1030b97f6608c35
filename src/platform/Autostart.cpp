#include "Autostart.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {
bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool validName(const QString &name, QString *error)
{
    if (!ProgramFolder::isPlainFileName(name) || name.startsWith(QLatin1Char('.'))) {
        setError(error, QStringLiteral("nom d'entrée refusé : %1").arg(name));
        return false;
    }
    return true;
}
} // namespace

QString autostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config) + QStringLiteral("/autostart");
}

QString autostartEntryPath(const QString &name) { return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop"); }

QString desktopExecValue(const QString &program)
{
    if (program.isEmpty() || hasControlCharacter(program))
        return QString();
    // Quoting of the Exec key: reserved characters make the argument quoted.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (QChar c : program) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = program;
    }
    // Then the string escapes of a key value, and the field-code escape.
    QString value;
    for (QChar c : arg) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else
            value += c;
    }
    return value;
}

bool SetRegistryString(const QString &name, const QString &command, QString *error)
{
    if (!validName(name, error))
        return false;
    const QString exec = desktopExecValue(command);
    if (exec.isEmpty()) {
        setError(error, QStringLiteral("chemin du programme refusé"));
        return false;
    }
    const QString folder = autostartFolder();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        setError(error, QStringLiteral("le dossier %1 ne peut pas être créé").arg(folder));
        return false;
    }
    QSaveFile file(autostartEntryPath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n").arg(name, exec);
    file.write(text.toUtf8());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool DeleteRegistryValue(const QString &name, QString *error)
{
    if (!validName(name, error))
        return false;
    const QString path = autostartEntryPath(name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (!file.remove()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool AddToStartup(const QString &name, const QString &command, QString *error)
{
    return SetRegistryString(name, command, error);
}

bool RemoveFromStartup(const QString &name, QString *error) { return DeleteRegistryValue(name, error); }

} // namespace platform
