#pragma once
// Per-user settings store: string values addressed by application name, section
// and key. A missing key gives the caller's default; Booleans are kept as "-1"
// and "0"; section and key names are compared without regard to case; every
// write reaches the file at once. One INI file per application under the
// user's config folder (XDG_CONFIG_HOME).
//
// A write changes only the lines of what it changes: comments, blank lines,
// unknown keys and text a hand editor saved in Windows-1252 stay byte for
// byte. Writes of several processes to one file are serialised by a lock
// file beside it, and none loses a key another wrote.

#include <QString>
#include <QStringList>

namespace platform {

class Settings {
public:
    static QString get(const QString &app, const QString &section, const QString &key,
                       const QString &defaultValue = QString());
    // Return false when the file could not be written; the failure goes to
    // the write-failure reporter (FileWriter.h). The change is kept in memory
    // and goes to the file with the next write that succeeds.
    static bool save(const QString &app, const QString &section, const QString &key,
                     const QString &value);
    static bool remove(const QString &app, const QString &section, const QString &key);
    static bool removeSection(const QString &app, const QString &section);
    static QStringList keys(const QString &app, const QString &section);
    // Names of the sections that hold at least one key, in file order.
    static QStringList sections(const QString &app);

    static bool getBool(const QString &app, const QString &section, const QString &key,
                        bool defaultValue);
    static bool saveBool(const QString &app, const QString &section, const QString &key,
                         bool value);
    static QString boolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

    // Folder holding the settings files (XDG_CONFIG_HOME or ~/.config).
    static QString configFolder();
    // Path of one application's settings file.
    static QString filePath(const QString &app);
    // Forgets what was read, so the next access reads the files again
    // (tests switch config folders).
    static void resetCache();
};

// Holds this process's settings writes while it lives, then writes each
// changed file once: the start of the program, where every page stores its
// defaults as it is made, costs one write instead of one per key. Reads see
// the held values at once; a failure at the end is reported as any write's.
// Batches nest; the outermost one writes.
class SettingsWriteBatch {
public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();
    SettingsWriteBatch(const SettingsWriteBatch &) = delete;
    SettingsWriteBatch &operator=(const SettingsWriteBatch &) = delete;
};

// The main program's application name, under which all its settings live.
inline const QString kAppName = QStringLiteral("Ambrelo");

// Shorthands for the main program's own settings.
inline QString GetSetting(const QString &section, const QString &key,
                          const QString &defaultValue = QString())
{
    return Settings::get(kAppName, section, key, defaultValue);
}
inline bool SaveSetting(const QString &section, const QString &key, const QString &value)
{
    return Settings::save(kAppName, section, key, value);
}

} // namespace platform
