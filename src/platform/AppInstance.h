#pragma once
// Whether another copy of this program is already running. "Another copy"
// means one that shares the program folder or the settings folder with this
// one: two copies writing one settings file, or one emptying the other's
// scratch files, lose data. Copies with folders of their own (tests) run side
// by side.
//
// Two lock files guard it, one per folder, held for as long as the process
// lives: ".instance.lock" in the program folder and in the folder of the
// program's settings file. A folder where no lock can be made (read-only) is
// guarded by a lock of the same key in the user's runtime folder instead, so
// a read-only install still runs one copy at a time.

#include <QString>

namespace platform {

class AppInstance {
public:
    // True when another copy holds either lock. The first call that finds
    // both free takes them; later calls give the same answer.
    static bool PrevInstance();
    // Path of the lock file in the program folder (the settings folder has
    // its own, settingsLockPath).
    static QString lockPath();
    static QString settingsLockPath();
    // Gives the locks back (at the end of the program).
    static void release();
};

} // namespace platform
