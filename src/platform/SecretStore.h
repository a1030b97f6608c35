#pragma once
// Secrets (the proxy password) in the desktop's keyring through QtKeychain;
// in memory for the session when no keyring answers. A secret is never put
// in the settings file, a URL or a log.
//
// Nothing reads the keyring at start-up: the first read or write reaches it,
// and waits for it at most a few seconds. Tests install an in-memory store.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The secret under key; no value when there is none (or it cannot be read).
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &value) = 0;
    virtual bool remove(const QString &key) = 0;

    // The store the program uses: the keyring, falling back to memory.
    static SecretStore &instance();
    // Replaces it (tests); null restores the keyring store.
    static void setInstance(std::unique_ptr<SecretStore> store);
};

class MemorySecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;

private:
    QHash<QString, QString> m_values;
};

// The proxy credentials the CDDB requests may send: "Util" and "Key" (the
// user name) from the "Proxy" settings of Ambrelo, the password from the
// secret store.
struct ProxyCredentials {
    bool use = false; // "Util" is -1
    QString user;     // "Key", trimmed
    QString password;

    // Sent only when asked for and both parts are non-empty.
    bool complete() const { return use && !user.isEmpty() && !password.isEmpty(); }

    static ProxyCredentials load();
    static QString secretKey() { return QStringLiteral("Proxy/password"); }
};

} // namespace platform
