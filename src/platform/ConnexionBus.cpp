#include "ConnexionBus.h"

#include <QDBusConnection>

#include <system_error>

namespace platform {

ConnexionBusEnAvance::ConnexionBusEnAvance()
{
    try {
        m_fil = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error &) {
        // No thread: the bridge connects on the window's thread.
    }
}

ConnexionBusEnAvance::~ConnexionBusEnAvance()
{
    if (m_fil.joinable())
        m_fil.join();
}

} // namespace platform
