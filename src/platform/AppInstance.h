#pragma once
// Whether another copy of this program is already running. "Another copy"
// means one that shares the program folder or the settings folder with this
// one: two copies writing one settings file, or one emptying the other's
// scratch files, lose data. Copies with folders of their own (tests) run side
// by side.
//
// Two lock files guard it, one per folder, held for as long as the process
// lives: ".instance.lock" in the program folder and in the folder of the
// program's settings file. Each has a twin in the user's runtime folder,
// named after the folder it guards, taken as well: a copy that could lock
// only one of the two places (a read-only or full folder, a full runtime
// folder) is still found by every later copy, whichever place it used.

#include <QString>

#include <functional>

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
    // Their twins in the runtime folder.
    static QString runtimeLockPath();
    static QString settingsRuntimeLockPath();
    // Gives the locks back (at the end of the program).
    static void release();

    // Tests: hook run after a lock file is opened and before it is locked,
    // where another copy may quit and remove it.
    static void setBeforeLockHook(std::function<void(const QString &path)> hook);
};

} // namespace platform
