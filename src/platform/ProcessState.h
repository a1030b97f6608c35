#pragma once
// What a fresh start of the process looks like.
//
// Some state lives as long as the process: the globals of the original design
// (the record on the pages, the jacket kind being printed, the question's
// mode), the hooks a start procedure or a test installs (question answerer,
// document opener, printer, secret store, dialog handlers, page and tool
// factories) and a few remembered facts (the folder chosen last, the files
// whose failed write was told). Each module that keeps such state registers,
// in the source file that defines it, how to put it back as it was before
// main() ran; resetProcessState() runs every reset registered.
//
// A reset is registered from a static initialiser beside the state
// (AMBRELO_STATE_RESET), so it is part of a program exactly when the state
// is. Tests run it before and after each case (testsupport::TestEnvironment),
// so that no case sees what an earlier one left and none cleans up by hand.
// The program itself never needs it: it starts once.

#include <functional>

namespace platform {

// Adds a reset to the list. Returns true, so that a static initialiser can
// hold the result.
bool registerStateReset(std::function<void()> reset);

// Puts every registered piece of process-wide state back to its start, in
// the order the resets were registered.
void resetProcessState();

} // namespace platform

#define AMBRELO_STATE_RESET_NAME_(line) ambreloStateReset##line
#define AMBRELO_STATE_RESET_NAME(line) AMBRELO_STATE_RESET_NAME_(line)
// Registers a reset at static initialisation: AMBRELO_STATE_RESET([] { … });
// at namespace scope, after the state it puts back. The name it defines is
// unique within a unity batch of sources.
#define AMBRELO_STATE_RESET(...)                                                                   \
    [[maybe_unused]] static const bool AMBRELO_STATE_RESET_NAME(__COUNTER__) =                      \
        ::platform::registerStateReset(__VA_ARGS__)
