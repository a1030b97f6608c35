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
        if (qEnvironmentVariableIsSet(name))
            m_saved.append({name, qgetenv(name)});
        qunsetenv(name);
    }
}

NoProxyEnvironment::~NoProxyEnvironment()
{
    for (const char *name : kProxyVariables)
        qunsetenv(name);
    for (const auto &[name, value] : m_saved)
        qputenv(name, value);
}

void installMemorySecrets() { platform::SecretStore::setInstance(std::make_unique<platform::MemorySecretStore>()); }

} // namespace testsupport
