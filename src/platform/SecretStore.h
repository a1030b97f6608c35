#pragma once
// Secrets (the proxy password) live in the desktop's secret store, never in
// the settings file, a URL or a log.
//
// SecretStore: the store as an interface that answers later (a desktop store
// answers through its own service). The program's store is the desktop's
// keyring through QtKeychain when it was built with it; a store that does not
// answer within its time-out counts as absent from then on, and the secret
// then stays in memory only. Tests install a MemorySecretStore.
//
// ProxyCredentials: the CDDB client's proxy credentials. "Proxy" / "Util"
// (use them) and "Proxy" / "Key" (the user name) stay in the settings; the
// password is kept in memory and in the store. A password found in the clear
// under "Proxy" / "user" (an older version wrote it there) is moved into the
// store when one answers, and erased from the settings.

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace platform {

class SecretStore {
public:
    virtual ~SecretStore();
    // answered is false when no store answered; value is empty when the store
    // holds nothing under key.
    using ReadDone = std::function<void(bool answered, std::optional<QString> value)>;
    using Done = std::function<void(bool stored)>;
    virtual void read(const QString &key, ReadDone done) = 0;
    virtual void write(const QString &key, const QString &value, Done done) = 0;
    virtual void remove(const QString &key, Done done) = 0;
};

// The store in force (never null): the one installed, otherwise the
// desktop's store (or a store that never answers when there is none).
SecretStore &secretStore();
// Installs a store (nullptr puts the desktop's back) and returns the one
// installed before. The caller keeps it.
SecretStore *installSecretStore(SecretStore *store);

// A store in memory: answers at once. With available false it answers as a
// desktop without a secret service does.
class MemorySecretStore : public SecretStore {
public:
    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &value, Done done) override;
    void remove(const QString &key, Done done) override;

    bool available = true;
    std::map<QString, QString> secrets;
};

// The desktop's keyring through QtKeychain (service "Ambrelo"), with a
// time-out after which the store counts as absent.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(int timeoutMs = 3000);
    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &value, Done done) override;
    void remove(const QString &key, Done done) override;
    // False once the store failed to answer.
    bool available() const { return m_available; }

private:
    int m_timeoutMs;
    bool m_available = true;
};

class ProxyCredentials {
public:
    static bool enabled();
    static QString user();
    // The password known now (empty until load has answered or one was set).
    static QString password();
    // Keeps the password in memory and hands it to the store.
    static void setPassword(const QString &password);
    // Reads the password from the store (first moving a clear one of the
    // settings into it); done runs once the password is known. Never waits.
    static void load(std::function<void()> done = {});
    // Forgets the password in memory (tests).
    static void reset();
    // The store's key of the password.
    static QString secretKey();
};

} // namespace platform
