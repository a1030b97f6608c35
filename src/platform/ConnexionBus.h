#pragma once
// The desktop's session bus is what Qt's accessibility bridge connects to when
// the first window is made, and the window's thread waits for that
// connection: the bus's handshake, or, on a desktop that runs no bus, the
// search for one (a helper program tried and failed). Asked for on another
// thread as soon as the application exists, the connection is made or under
// way while the window is built, and the bridge finds it ready. Qt keeps the
// one connection for the whole program, whichever thread asked first.

#include <thread>

namespace platform {

class ConnexionBusEnAvance {
public:
    // Starts the connection; the application object must exist. Nothing when
    // no thread can be had: the bridge connects when it needs to, as before.
    ConnexionBusEnAvance();
    // Waits for the attempt.
    ~ConnexionBusEnAvance();
    ConnexionBusEnAvance(const ConnexionBusEnAvance &) = delete;
    ConnexionBusEnAvance &operator=(const ConnexionBusEnAvance &) = delete;

private:
    std::thread m_fil;
};

} // namespace platform
