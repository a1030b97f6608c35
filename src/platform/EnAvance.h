#pragma once
// Work the first window would otherwise wait for, given to a WorkQueue of
// its own from the program's first moments so that it is done, or under way,
// when the window asks (when no thread can be had, the window does it when
// it first needs it, as it always did):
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

namespace platform {

void lirePolices();
void connecterBus();

} // namespace platform
