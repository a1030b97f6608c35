#pragma once
// RegistryRoutines: one registry key addressed by a root handle (HKey), a path
// below it (KeyRoot) and a path below that (Subkey); tests, creates and
// deletes keys, reads, writes and deletes values, and lists the subkeys or
// values of any key. The launcher's window uses only EnumRegistryValues, on
// the App Paths keys.
//
// The registry is the stand-in of platform/Registry.h, kept in the launcher's
// own settings. Texts are stored whole and read back as written (accents,
// NULs); names of any length are listed. There is no registry of another
// computer: reading one answers "Error!", writing one False.

#include "platform/KeyedCollection.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace lanceva {

// A value passed to and from the read and write operations: Empty, Text,
// Int32 or Bytes.
using RegValue = std::variant<std::monostate, QString, qint32, QByteArray>;

// A value as text: a number in decimal, bytes as Windows-1252, Empty as "".
QString regValueText(const RegValue &value);

struct RegistryValuePair {
    QString Name; // empty for the key's unnamed default value
    RegValue Value;
};

class RegistryRoutines {
public:
    // app: the settings store that holds the registry ("Lanceva").
    explicit RegistryRoutines(const QString &app);

    quint32 HKey() const { return m_hKey; }
    void setHKey(quint32 vData) { m_hKey = vData; }
    QString KeyRoot() const { return m_keyRoot; }
    void setKeyRoot(const QString &vData) { m_keyRoot = vData; }
    QString Subkey() const { return m_subkey; }
    void setSubkey(const QString &vData) { m_subkey = vData; }

    bool KeyExists() const;
    // "0" when the key exists afterwards, "" on failure. KeyName defaults to Subkey.
    QString CreateKey(const std::optional<QString> &KeyName = std::nullopt) const;
    int DeleteKey(const QString &KeyName) const;
    int DeleteValue(const QString &ValueName) const;

    // The subkey named exactly Applicatif (case counting), once, when the key
    // has one; else empty.
    platform::KeyedCollection<QString> EnumRegistryKeys(quint32 HKey, const QString &KeyName,
                                                         const QString &Applicatif) const;
    // Every value of the key, in order, keyed by name; empty when the key is missing.
    platform::KeyedCollection<RegistryValuePair> EnumRegistryValues(quint32 HKey, const QString &KeyName) const;

    RegValue GetRegistryValue(const QString &ValueName, const RegValue &DefaultValue = {}) const;
    bool SetRegistryValue(const QString &ValueName, const RegValue &Value, quint32 DType) const;

    RegValue ReadRemoteRegistryValue(const QString &sRemoteComputer, quint32 HKey, const QString &ValueName,
                                     const std::optional<QString> &KeyPath = std::nullopt) const;
    bool WriteRemoteRegistryValue(const QString &sRemoteComputer, quint32 HKey, const QString &ValueName,
                                  const RegValue &Value, quint32 DType,
                                  const std::optional<QString> &KeyPath = std::nullopt) const;

    // Cuts item at its first NUL; answers it.
    static QString TrimNull(QString &item);

    // KeyRoot & "\" & Subkey.
    QString instancePath() const { return m_keyRoot + QLatin1Char('\\') + m_subkey; }

private:
    platform::registry::Store m_store;
    quint32 m_hKey = 0;
    QString m_keyRoot;
    QString m_subkey;
};

} // namespace lanceva
