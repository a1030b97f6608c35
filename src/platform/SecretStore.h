#pragma once
// Secrets (the proxy password) in the desktop's keyring (platform/Trousseau.h);
// in memory for the session when no keyring answers. A secret is never put
// in the settings file, a URL or a log.
//
// Nothing reads the keyring at start-up: the first read or write reaches it,
// and waits for it at most a few seconds (the one write at a start is that of
// a password an older version kept in the clear, once the window is up).
// Tests install an in-memory store.
//
// A write says where the value went: a value only memory kept is gone at the
// end of the run, and the caller tells the user so.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// Where a written secret is kept.
enum class SecretKept {
    Lasting,        // in the keyring: still there at the next start
    ThisSessionOnly // the keyring refused it or there is none: in memory until the program ends
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The secret under key; no value when there is none (or it cannot be read).
    virtual std::optional<QString> read(const QString &key) = 0;
    // Always keeps the value for this run; says whether it lasts beyond it.
    virtual SecretKept write(const QString &key, const QString &value) = 0;
    // Forgets the secret; false when the keyring could not be reached, so
    // that a copy may remain there.
    virtual bool remove(const QString &key) = 0;

    // The store the program uses: the keyring, falling back to memory.
    static SecretStore &instance();
    // Replaces it (tests); null restores the keyring store.
    static void setInstance(std::unique_ptr<SecretStore> store);
};

// Secrets in memory. It stands in for the keyring in tests: by default a
// keyring that keeps every value; set refusing, one that refuses them all
// (values kept for the session only).
class MemorySecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString &key) override;
    SecretKept write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;

    void setRefusing(bool refusing) { m_refusing = refusing; }

private:
    QHash<QString, QString> m_values;
    bool m_refusing = false;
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
    // A password an older version kept in the clear ("Proxy" / "user") goes
    // into the store; it leaves the settings file only once the keyring
    // keeps it, so that a run without a keyring does not lose it. Returns
    // whether it is still in the settings file. Nothing to do, nothing read.
    static bool moveClearPassword();
};

} // namespace platform
