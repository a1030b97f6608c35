#pragma once
// Work the first window would otherwise wait for, started on another thread
// from the program's first moments so that it is done, or under way, when the
// window asks:
//
//  - lirePolices: the desktop's font configuration (fontconfig's files and its
//    cache of the installed fonts), read when the first window asks for its
//    first font: several milliseconds of the start. fontconfig may be started
//    from two threads at once: both then use the one configuration kept.
//    Started before the application connects to the display.
//  - connecterBus: the desktop's session bus, which Qt's accessibility bridge
//    connects to when the first window is made: the bus's handshake or, on a
//    desktop that runs no bus, the search for one (a helper program tried and
//    failed). Qt keeps the one connection for the whole program, whichever
//    thread asked first. Started once the application object exists.

#include <thread>

namespace platform {

void lirePolices();
void connecterBus();

class TravailEnAvance {
public:
    // Starts travail on another thread; nothing when no thread can be had:
    // the work is then done where it is first needed, as it always was.
    explicit TravailEnAvance(void (*travail)());
    // Waits for the work.
    ~TravailEnAvance();
    TravailEnAvance(const TravailEnAvance &) = delete;
    TravailEnAvance &operator=(const TravailEnAvance &) = delete;

private:
    std::thread m_fil;
};

} // namespace platform
