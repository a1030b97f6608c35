/*
 * Writes and removes the user's XDG autostart entry for a program. The folder comes from
 * XDG_CONFIG_HOME or the home folder. The name and command are checked before anything touches the
 * disk, and desktopExecValue builds the Exec value in two escaping passes. AddToStartup and
 * RemoveFromStartup forward to SetRegistryString and DeleteRegistryValue.
 */
#include "Autostart.h"

#include "FileWriter.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// Only C0 characters and DEL count here, not C1; a line feed in a name or path would start a new
// key line in the entry.
bool hasControl(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Lets each check report and return in one statement; with a null error pointer the reason is
// dropped.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString autostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored like an unset one: XDG_CONFIG_HOME=cfg gives
    // ~/.config/autostart.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config) + QStringLiteral("/autostart");
}

QString autostartEntryPath(const QString &name)
{
    return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

QString desktopExecValue(const QString &program)
{
    if (program.isEmpty() || hasControl(program))
        return QString();
    // The first pass quotes for the command line, so /opt/a$b becomes "/opt/a\$b". The second pass
    // doubles each backslash and percent sign for the entry's own escapes, giving "/opt/a\\$b"; a
    // path ending 50% ends 50%%.
    QString quoted = QStringLiteral("\"");
    for (QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    QString value;
    for (QChar c : quoted) {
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
    if (!ProgramFolder::isPlainFileName(name) || hasControl(name))
        return fail(error, QStringLiteral("Nom d'entrée invalide : « %1 ».").arg(name));
    const QString exec = desktopExecValue(command);
    if (exec.isEmpty())
        return fail(error, QStringLiteral("Chemin du programme invalide."));
    const QString folder = autostartFolder();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return fail(error, QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(folder));
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name
                         + QStringLiteral("\nExec=") + exec + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    const WriteResult written = writeUserFile(autostartEntryPath(name), text.toUtf8());
    if (!written)
        return fail(error, written.message());
    return true;
}

bool DeleteRegistryValue(const QString &name, QString *error)
{
    if (!ProgramFolder::isPlainFileName(name) || hasControl(name))
        return fail(error, QStringLiteral("Nom d'entrée invalide : « %1 ».").arg(name));
    QFile file(autostartEntryPath(name));
    // A missing entry counts as removed.
    if (!file.exists())
        return true;
    if (!file.remove())
        return fail(error, file.errorString());
    return true;
}

bool AddToStartup(const QString &name, const QString &command, QString *error)
{
    return SetRegistryString(name, command, error);
}

bool RemoveFromStartup(const QString &name, QString *error)
{
    return DeleteRegistryValue(name, error);
}

} // namespace platform
