#pragma once
// Network defaults of the test environment: no proxy from the machine's
// environment (a test sets http_proxy itself when it wants one), and secrets
// in memory rather than in the desktop's keyring.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace platform {
class MemorySecretStore;
}

namespace testsupport {

// Unsets the proxy variables libcurl reads for its lifetime, then puts back
// what was there.
class NoProxyEnvironment {
public:
    NoProxyEnvironment();
    ~NoProxyEnvironment();
    NoProxyEnvironment(const NoProxyEnvironment &) = delete;
    NoProxyEnvironment &operator=(const NoProxyEnvironment &) = delete;

private:
    QList<QPair<const char *, QByteArray>> m_saved;
};

// A fresh in-memory secret store, installed as the program's; a test may set
// it refusing to play a desktop whose keyring keeps nothing.
platform::MemorySecretStore &installMemorySecrets();

} // namespace testsupport
