#include "SecretStore.h"

#include "Settings.h"

#include <QTimer>

#ifdef AMBRELO_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <memory>

namespace platform {

SecretStore::~SecretStore() = default;

namespace {
SecretStore *g_installed = nullptr;

const QString kService = QStringLiteral("Ambrelo");
const QString kProxy = QStringLiteral("Proxy");
const QString kClearPassword = QStringLiteral("user");

QString g_password;
} // namespace

SecretStore &secretStore()
{
    if (g_installed)
        return *g_installed;
    static KeychainSecretStore desktop;
    return desktop;
}

SecretStore *installSecretStore(SecretStore *store)
{
    SecretStore *previous = g_installed;
    g_installed = store;
    return previous;
}

// ---- In memory

void MemorySecretStore::read(const QString &key, ReadDone done)
{
    if (!available) {
        done(false, std::nullopt);
        return;
    }
    const auto it = secrets.find(key);
    done(true, it == secrets.end() ? std::nullopt : std::optional<QString>(it->second));
}

void MemorySecretStore::write(const QString &key, const QString &value, Done done)
{
    if (available)
        secrets[key] = value;
    if (done)
        done(available);
}

void MemorySecretStore::remove(const QString &key, Done done)
{
    if (available)
        secrets.erase(key);
    if (done)
        done(available);
}

// ---- The desktop's keyring

KeychainSecretStore::KeychainSecretStore(int timeoutMs) : m_timeoutMs(timeoutMs) {}

#ifdef AMBRELO_HAVE_QTKEYCHAIN
namespace {
// Runs a job with a time-out; finish(answered, job) runs exactly once.
void lancer(QKeychain::Job *job, int timeoutMs, std::function<void(bool, QKeychain::Job *)> finish)
{
    auto once = std::make_shared<bool>(false);
    auto timer = new QTimer(job);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, job, [job, once, finish] {
        if (*once)
            return;
        *once = true;
        finish(false, job);
        // The job ends on its own; it is deleted once it does.
    });
    QObject::connect(job, &QKeychain::Job::finished, job, [once, finish, timer](QKeychain::Job *j) {
        timer->stop();
        if (*once)
            return;
        *once = true;
        const bool answered = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        finish(answered, j);
    });
    job->setAutoDelete(true);
    timer->start(timeoutMs);
    job->start();
}
} // namespace

void KeychainSecretStore::read(const QString &key, ReadDone done)
{
    if (!m_available) {
        done(false, std::nullopt);
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    lancer(job, m_timeoutMs, [this, done](bool answered, QKeychain::Job *j) {
        if (!answered) {
            m_available = false;
            done(false, std::nullopt);
            return;
        }
        if (j->error() == QKeychain::EntryNotFound) {
            done(true, std::nullopt);
            return;
        }
        done(true, static_cast<QKeychain::ReadPasswordJob *>(j)->textData());
    });
}

void KeychainSecretStore::write(const QString &key, const QString &value, Done done)
{
    if (!m_available) {
        if (done)
            done(false);
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    lancer(job, m_timeoutMs, [this, done](bool answered, QKeychain::Job *) {
        if (!answered)
            m_available = false;
        if (done)
            done(answered);
    });
}

void KeychainSecretStore::remove(const QString &key, Done done)
{
    if (!m_available) {
        if (done)
            done(false);
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    lancer(job, m_timeoutMs, [this, done](bool answered, QKeychain::Job *) {
        if (!answered)
            m_available = false;
        if (done)
            done(answered);
    });
}
#else
// Built without QtKeychain: there is no store, secrets stay in memory.
void KeychainSecretStore::read(const QString &, ReadDone done)
{
    m_available = false;
    done(false, std::nullopt);
}
void KeychainSecretStore::write(const QString &, const QString &, Done done)
{
    m_available = false;
    if (done)
        done(false);
}
void KeychainSecretStore::remove(const QString &, Done done)
{
    m_available = false;
    if (done)
        done(false);
}
#endif

// ---- Proxy credentials

QString ProxyCredentials::secretKey() { return QStringLiteral("proxy-password"); }

bool ProxyCredentials::enabled()
{
    return Settings::getBool(kAppName, kProxy, QStringLiteral("Util"), false);
}

QString ProxyCredentials::user() { return GetSetting(kProxy, QStringLiteral("Key"), QString()); }

QString ProxyCredentials::password() { return g_password; }

void ProxyCredentials::setPassword(const QString &password)
{
    g_password = password;
    secretStore().write(secretKey(), password, [](bool stored) {
        // Once the store holds it, no clear copy may stay behind.
        if (stored)
            Settings::remove(kAppName, kProxy, kClearPassword);
    });
}

void ProxyCredentials::load(std::function<void()> done)
{
    const QString clear = GetSetting(kProxy, kClearPassword, QString());
    if (!clear.isEmpty()) {
        g_password = clear;
        secretStore().write(secretKey(), clear, [](bool stored) {
            if (stored)
                Settings::remove(kAppName, kProxy, kClearPassword);
        });
        if (done)
            done();
        return;
    }
    secretStore().read(secretKey(), [done](bool answered, std::optional<QString> value) {
        if (answered && value)
            g_password = *value;
        if (done)
            done();
    });
}

void ProxyCredentials::reset() { g_password.clear(); }

} // namespace platform
