/*
 * Keeps secrets in the desktop keyring, whose functions come from a module loaded at first use,
 * and keeps a copy of each in memory as a fallback. KeychainSecretStore writes every value to
 * memory first and then to the keyring. From the first keyring failure, or when no keyring exists,
 * it uses memory alone for the rest of the run. instance() creates that store lazily unless
 * another was installed, and a state reset drops it. ProxyCredentials reads the proxy settings and
 * password through it, and moves a password still kept in the clear into it.
 */
#include "SecretStore.h"

#include "Journal.h"
#include "Modules.h"
#include "Settings.h"
#include "Trousseau.h"
#include "ValueRules.h"
#include "platform/ProcessState.h"

namespace platform {

namespace {

const QString kService = QStringLiteral("Ambrelo");

// The keyring, from its module at the first use; nullptr when the module is
// absent or finds no keyring.
Trousseau *trousseau()
{
    // The lambda runs once, so a missing module, a missing entry point or a null keyring all give
    // nullptr, and that answer is kept for the whole process without a retry.
    static Trousseau *const cree = [] {
        const auto creer = reinterpret_cast<CreerTrousseauFn>(
            entreeModule(cheminModule(kModuleTrousseau, "AMBRELO_KEYRING_MODULE"), kEntreeTrousseau));
        Trousseau *t = creer ? creer() : nullptr;
        if (!t)
            qCWarning(lcPlatform) << "no keyring module; secrets are kept in memory for this session";
        return t;
    }();
    return cree;
}

// The keyring. When it does not answer (no keyring on this desktop, a locked
// one refused, no module), secrets live in memory instead.
class KeychainSecretStore final : public SecretStore {
public:
    std::optional<QString> read(const QString &key) override
    {
        if (!keyringWorks())
            return m_memory.read(key);
        QString value;
        // Absente falls back to memory, since a value this run wrote may still be there. Panne
        // turns the keyring off and then returns the memory copy.
        switch (trousseau()->lire(kService, key, value)) {
        case Trousseau::Reponse::Faite:
            return value;
        case Trousseau::Reponse::Absente:
            break;
        case Trousseau::Reponse::Panne:
            keyringFailed(key);
            break;
        }
        return m_memory.read(key);
    }

    SecretKept write(const QString &key, const QString &value) override
    {
        // Memory is written first, so the value can be read this run whatever the keyring answers.
        m_memory.write(key, value);
        if (!keyringWorks())
            return SecretKept::ThisSessionOnly;
        if (trousseau()->ecrire(kService, key, value) != Trousseau::Reponse::Faite) {
            keyringFailed(key);
            return SecretKept::ThisSessionOnly;
        }
        return SecretKept::Lasting;
    }

    bool remove(const QString &key) override
    {
        m_memory.remove(key);
        if (!keyringWorks())
            return false;
        // Absente counts as success: there was nothing to erase.
        if (trousseau()->effacer(kService, key) == Trousseau::Reponse::Panne) {
            keyringFailed(key);
            return false;
        }
        return true;
    }

private:
    // The keyring refused or did not answer: memory from now on.
    void keyringFailed(const QString &key)
    {
        qCWarning(lcPlatform) << "the keyring failed on" << key << "; secrets are kept in memory for this session";
        m_keyringWorks = false;
    }

    bool keyringWorks()
    {
        // Once false, the flag never turns true again.
        if (m_keyringWorks && !trousseau())
            m_keyringWorks = false;
        return m_keyringWorks;
    }

    bool m_keyringWorks = true;
    MemorySecretStore m_memory;
};

// A function-local static shared by instance(), setInstance() and the state reset.
std::unique_ptr<SecretStore> &installed()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

} // namespace

SecretStore &SecretStore::instance()
{
    std::unique_ptr<SecretStore> &store = installed();
    // The store is null at the first call, after a reset or after setInstance(nullptr), and then a
    // keyring store is made.
    if (!store)
        store = std::make_unique<KeychainSecretStore>();
    return *store;
}

void SecretStore::setInstance(std::unique_ptr<SecretStore> store) { installed() = std::move(store); }

// A fresh start makes the keyring store at the first secret.
AMBRELO_STATE_RESET([] { installed().reset(); });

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
    // A refusing store still keeps the value and only reports it as session-bound.
    return m_refusing ? SecretKept::ThisSessionOnly : SecretKept::Lasting;
}

bool MemorySecretStore::remove(const QString &key)
{
    m_values.remove(key);
    // A refusing store answers like an unreachable keyring: false.
    return !m_refusing;
}

ProxyCredentials ProxyCredentials::load()
{
    ProxyCredentials c;
    const QString app = QStringLiteral("Ambrelo");
    const QString section = QStringLiteral("Proxy");
    // Credentials are used only when "Util" evaluates to -1, the text Settings::boolText writes
    // for true. The default "0" turns them off.
    c.use = vb::val(Settings::get(app, section, QStringLiteral("Util"), QStringLiteral("0"))) == -1;
    if (!c.use)
        return c;
    c.user = Settings::get(app, section, QStringLiteral("Key"), QString()).trimmed();
    // A missing or unreadable secret becomes an empty password, so complete() is false.
    c.password = SecretStore::instance().read(secretKey()).value_or(QString()).trimmed();
    return c;
}

bool ProxyCredentials::moveClearPassword()
{
    const QString app = QStringLiteral("Ambrelo");
    const QString section = QStringLiteral("Proxy");
    const QString clair = Settings::get(app, section, QStringLiteral("user"), QString());
    if (clair.isEmpty())
        return false;
    // When the store did not keep it lasting, the clear copy stays in the settings, and a later
    // call tries again.
    if (SecretStore::instance().write(secretKey(), clair) != SecretKept::Lasting)
        return true;
    Settings::remove(app, section, QStringLiteral("user"));
    return false;
}

} // namespace platform
