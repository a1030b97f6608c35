#include "EnAvance.h"

#include <QDBusConnection>

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace platform {

void lirePolices() { FcInit(); }

void connecterBus() { QDBusConnection::sessionBus(); }

TravailEnAvance::TravailEnAvance(void (*travail)())
{
    try {
        m_fil = std::thread(travail);
    } catch (const std::system_error &) {
        // No thread: the work is done where it is first needed.
    }
}

TravailEnAvance::~TravailEnAvance()
{
    if (m_fil.joinable())
        m_fil.join();
}

} // namespace platform
