/*
 * The base Shell does nothing: each virtual answers false, empty or null, so one static instance
 * serves until a main window installs its own. shell() picks the installed pointer when set, else
 * that instance.
 */
#include "Shell.h"
#include "platform/ProcessState.h"

namespace {
Shell g_nullShell;
Shell *g_shell = nullptr;
} // namespace

Shell::~Shell() = default;
void Shell::enableFunction(int, bool) {}
bool Shell::functionEnabled(int) const { return false; }
void Shell::setFunctionAction(int, std::function<void()>) {}
void Shell::beginProgress(int) {}
void Shell::stepProgress(int) {}
void Shell::endProgress() {}
void Shell::keepPainted() {}
void Shell::applyTexts() {}
bool Shell::openRecord(const QString &) { return false; }
void Shell::savePlacement() {}
QString Shell::entryCaption(int, int) const { return {}; }
QImage Shell::titleBandPicture() const { return {}; }
void Shell::showMain() {}
void Shell::raiseMain() {}
void Shell::freeze(bool) {}
void Shell::setTopmost(bool) {}
void Shell::showPage(const QString &) {}
QObject *Shell::window() const { return nullptr; }

// Returns a reference, so callers never test for null; installShell(nullptr) falls back here.
Shell &shell() { return g_shell ? *g_shell : g_nullShell; }
void installShell(Shell *s) { g_shell = s; }

// A fresh start has no main window: the do-nothing shell answers.
AMBRELO_STATE_RESET([] { g_shell = nullptr; });
