/*
 * Starts fontconfig and opens the session bus, discarding both results.
 */
#include "EnAvance.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace platform {

void lirePolices() { FcInit(); }

void connecterBus() { QDBusConnection::sessionBus(); }

} // namespace platform
