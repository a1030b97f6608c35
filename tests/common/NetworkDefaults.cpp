/*
 * Clears every proxy variable, in both cases, for the lifetime of a NoProxyEnvironment and puts
 * back only those that were set. It also installs a fresh in-memory secret store as the program's
 * own.
 */
#include "NetworkDefaults.h"

#include "platform/SecretStore.h"

#include <QtGlobal>

namespace testsupport {

namespace {
const char *const kProxyVariables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                       "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};
}

NoProxyEnvironment::NoProxyEnvironment()
{
    for (const char *name : kProxyVariables) {
        // Only variables that were set are saved, so one that was unset stays unset after the
        // scope ends.
        if (qEnvironmentVariableIsSet(name))
            m_saved.append({name, qgetenv(name)});
        qunsetenv(name);
    }
}

NoProxyEnvironment::~NoProxyEnvironment()
{
    // Everything is unset first, so a proxy variable a test set during the scope is removed and
    // does not leak into later tests.
    for (const char *name : kProxyVariables)
        qunsetenv(name);
    for (const auto &[name, value] : m_saved)
        qputenv(name, value);
}

platform::MemorySecretStore &installMemorySecrets()
{
    auto store = std::make_unique<platform::MemorySecretStore>();
    // The reference is taken before the move because `store` is empty after it; the installed
    // instance owns the object.
    platform::MemorySecretStore &installed = *store;
    platform::SecretStore::setInstance(std::move(store));
    return installed;
}

} // namespace testsupport
