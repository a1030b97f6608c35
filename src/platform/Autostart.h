#pragma once
// Starting a program when the user logs in: the per-user XDG autostart entry
// <name>.desktop in $XDG_CONFIG_HOME/autostart (~/.config/autostart when the
// variable is unset or not absolute). Both programs (Ambrelo and the
// launcher) use it.
//
// The entry holds Type=Application, Name=<name> and Exec=<command>. The
// command is one program path with no arguments, written as the Desktop Entry
// specification says: quoted when it holds a reserved character (inside the
// quotes '"', '`', '$' and '\' take a backslash), then given the string
// escapes of a key value ('\' doubled), and every '%' doubled. A path with
// blanks, quotes or dollars therefore starts that one program, nothing else.
//
// Names must be plain file names; a name or command holding a control
// character is refused. The file is written to a temporary file in the same
// folder, then renamed. Every operation reports success, and on failure the
// reason when asked for.

#include <QString>

namespace platform {

// The autostart folder of the user.
QString autostartFolder();
// The path of the entry of that name.
QString autostartEntryPath(const QString &name);
// The Exec= value for a program path (empty when the path holds a control
// character).
QString desktopExecValue(const QString &program);

// Writes (or replaces) the entry name, starting command.
bool SetRegistryString(const QString &name, const QString &command, QString *error = nullptr);
// Removes the entry name; an entry that does not exist is no failure.
bool DeleteRegistryValue(const QString &name, QString *error = nullptr);

// The program starts at login with this command.
bool AddToStartup(const QString &name, const QString &command, QString *error = nullptr);
// It no longer does.
bool RemoveFromStartup(const QString &name, QString *error = nullptr);

} // namespace platform
