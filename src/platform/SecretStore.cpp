#include "SecretStore.h"

#include "Settings.h"
#include "ValueRules.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("Ambrelo");
constexpr int kKeyringWaitMs = 3000;

// The keyring through QtKeychain. When it does not answer (no keyring on
// this desktop, a locked one refused), secrets live in memory instead.
class KeychainSecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString &key) override
    {
        if (!m_keyringWorks)
            return m_memory.read(key);
        QKeychain::ReadPasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        const QKeychain::Error error = run(job);
        if (error == QKeychain::NoError)
            return job.textData();
        if (error == QKeychain::EntryNotFound)
            return m_memory.read(key);
        m_keyringWorks = false;
        return m_memory.read(key);
    }

    SecretKept write(const QString &key, const QString &value) override
    {
        m_memory.write(key, value);
        if (!m_keyringWorks)
            return SecretKept::ThisSessionOnly;
        QKeychain::WritePasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(value);
        if (run(job) != QKeychain::NoError) {
            m_keyringWorks = false;
            return SecretKept::ThisSessionOnly;
        }
        return SecretKept::Lasting;
    }

    bool remove(const QString &key) override
    {
        m_memory.remove(key);
        if (!m_keyringWorks)
            return false;
        QKeychain::DeletePasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        const QKeychain::Error error = run(job);
        if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
            m_keyringWorks = false;
            return false;
        }
        return true;
    }

private:
    static QKeychain::Error run(QKeychain::Job &job)
    {
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!finished)
            return QKeychain::OtherError;
        return job.error();
    }

    bool m_keyringWorks = true;
    MemorySecretStore m_memory;
};

std::unique_ptr<SecretStore> &installed()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

} // namespace

SecretStore &SecretStore::instance()
{
    std::unique_ptr<SecretStore> &store = installed();
    if (!store)
        store = std::make_unique<KeychainSecretStore>();
    return *store;
}

void SecretStore::setInstance(std::unique_ptr<SecretStore> store) { installed() = std::move(store); }

std::optional<QString> MemorySecretStore::read(const QString &key)
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

SecretKept MemorySecretStore::write(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    return m_refusing ? SecretKept::ThisSessionOnly : SecretKept::Lasting;
}

bool MemorySecretStore::remove(const QString &key)
{
    m_values.remove(key);
    return !m_refusing;
}

ProxyCredentials ProxyCredentials::load()
{
    ProxyCredentials c;
    const QString app = QStringLiteral("Ambrelo");
    const QString section = QStringLiteral("Proxy");
    c.use = vb::val(Settings::get(app, section, QStringLiteral("Util"), QStringLiteral("0"))) == -1;
    if (!c.use)
        return c;
    c.user = Settings::get(app, section, QStringLiteral("Key"), QString()).trimmed();
    c.password = SecretStore::instance().read(secretKey()).value_or(QString()).trimmed();
    return c;
}

} // namespace platform
