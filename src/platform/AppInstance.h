#pragma once
// Whether another copy of this program is already running. "Another copy"
// means one using the same program folder and the same settings folder, so
// copies with folders of their own (tests) run side by side. The test holds a
// lock file inside the program folder for as long as this process lives.

#include <QString>

namespace platform {

class AppInstance {
public:
    // True when another copy holds the lock. The first call that finds the
    // lock free takes it; later calls give the same answer.
    static bool PrevInstance();
    // Path of the lock file for the current folders.
    static QString lockPath();
    // Gives the lock back (at the end of the program).
    static void release();
};

} // namespace platform
