#pragma once
// Starting a program when the user logs in: the per-user XDG autostart entry
// <name>.desktop in $XDG_CONFIG_HOME/autostart (~/.config/autostart when the
// variable is unset or not absolute). Both programs use it.
//
// The entry holds Type=Application, Name=<name> and Exec=<command>, the
// command being one program path without arguments. The path is always
// written in double quotes, with '"', '`', '$' and '\' escaped by a
// backslash, then given the key-value string escapes ('\' doubled), and
// every '%' doubled; a path with blanks, quotes, dollars or "%" therefore
// starts that one program and nothing else.
//
// The name must be a plain file name, and neither it nor the command may hold
// a control character. The entry is written to a temporary file in the same
// folder and then renamed. Every operation answers whether it succeeded and,
// on failure, gives the reason when asked.

#include <QString>

namespace platform {

// The user's autostart folder.
QString autostartFolder();
// The entry of that name.
QString autostartEntryPath(const QString &name);
// The Exec= value for a program path; empty when the path cannot be written.
QString desktopExecValue(const QString &program);

// Writes (or replaces) the entry name, starting command.
bool SetRegistryString(const QString &name, const QString &command, QString *error = nullptr);
// Removes the entry name; one that is not there is no failure.
bool DeleteRegistryValue(const QString &name, QString *error = nullptr);

// The program starts at login with this command.
bool AddToStartup(const QString &name, const QString &command, QString *error = nullptr);
// It no longer does.
bool RemoveFromStartup(const QString &name, QString *error = nullptr);

} // namespace platform
