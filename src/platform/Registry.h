#pragma once
// A stand-in for the desktop registry, kept in one program's settings store.
//
// Keys
// - A key is a section of the program's settings file, named after its root
//   ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", …), a backslash, then its
//   path. Paths are compared without regard to case; empty parts are dropped,
//   so "\Software\\Lanceva\" and "software\lanceva" are the same key.
// - A key exists when its section exists or when one of its subkeys does. A
//   key made by createKey stays even without values: its section holds the
//   marker entry "*".
// - Values are entries of the section: the name in double quotes ("@" for the
//   unnamed default value), the data after its type:
//       "Path" = REG_SZ:C:\Programmes\Lanceva
//       @ = REG_BINARY:0A FF 00
//       "Flags" = REG_DWORD:00000010
//       "Old" = hex(0):01 02
//   Texts are kept whole (accents, line ends and NULs included); any other
//   type keeps its bytes as hexadecimal. A file edited by hand with another
//   spelling of the type, or bad hexadecimal, reads as a value of no type.
//
// App Paths
// - HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\<name>"
//   that the store lacks is answered from the file system: one unnamed REG_SZ
//   with the full path of an executable file called <name> (or <name> less
//   ".exe") in the folder of the running executable, else on PATH. When there
//   is none the key is missing. An entry of the store always wins.
//
// Results are the platform's error codes (kSuccess, kFileNotFound, …).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::registry {

// Predefined roots.
constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;
constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr quint32 HKEY_USERS = 0x80000003u;
constexpr quint32 HKEY_CURRENT_CONFIG = 0x80000005u;

// Value types.
constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;
constexpr quint32 REG_MULTI_SZ = 7;

// Result codes.
constexpr int kSuccess = 0;
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;

// A value with its type. Text types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ)
// keep their text; every other type keeps its bytes (REG_DWORD: four bytes,
// little-endian).
struct Value {
    quint32 type = REG_NONE;
    QString text;
    QByteArray bytes;

    static bool isTextType(quint32 type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }
    bool operator==(const Value &) const = default;
};

struct NamedValue {
    QString name; // empty for the key's unnamed default value
    Value value;
};

// The name of a predefined root; empty for any other handle.
QString rootName(quint32 root);

// %NAME% replaced by the environment variable NAME (an exact name first, then
// one that differs only in case); unknown names and a lone "%" stay as they are.
QString expandEnvironment(const QString &text);

// The registry of one application's settings store.
class Store {
public:
    explicit Store(const QString &app);

    // The section name of a key, or empty when root is not a predefined root.
    static QString sectionName(quint32 root, const QString &path);

    bool keyExists(quint32 root, const QString &path) const;
    // Creates the key (and answers kSuccess when it exists already).
    int createKey(quint32 root, const QString &path) const;
    // Deletes a key that has no subkeys; kAccessDenied when it has some,
    // kFileNotFound when it is not there.
    int deleteKey(quint32 root, const QString &path) const;

    // The values of a key in stored order, or nothing when the key is missing.
    std::optional<QList<NamedValue>> values(quint32 root, const QString &path) const;
    // The names of the direct subkeys, or nothing when the key is missing.
    std::optional<QStringList> subkeys(quint32 root, const QString &path) const;

    // Reads one value: kSuccess, kFileNotFound (key or value missing) or
    // kInvalidHandle.
    int queryValue(quint32 root, const QString &path, const QString &name, Value &out) const;
    // Writes one value of an existing key: kSuccess, kFileNotFound (no key),
    // kInvalidHandle, or kAccessDenied when the settings file cannot be written.
    int setValue(quint32 root, const QString &path, const QString &name, const Value &value) const;
    int deleteValue(quint32 root, const QString &path, const QString &name) const;

    // The text stored for a value, and the value read from such a text.
    static QString encode(const Value &value);
    static Value decode(const QString &stored);

private:
    QString m_app;
};

// The App Paths answer for an executable name: the full path of the file
// found, or empty.
QString findAppPath(const QString &name);

} // namespace platform::registry
