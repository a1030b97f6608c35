#pragma once
// The end of the desktop session (log-out, shut-down). A Linux desktop ends a
// program through its session manager's request to save its data, or by the
// signals SIGTERM and SIGHUP; neither can wait for a question to be
// answered. The handler installed here runs once, from the event loop, when
// any of them arrives.

#include <functional>

namespace platform {

class SessionEnd {
public:
    // Installs the handler (replacing an earlier one) and starts listening.
    static void install(std::function<void()> handler);
    // Stops listening; the signals get their default action again.
    static void uninstall();
    // True once the session end has been seen.
    static bool ending();
};

} // namespace platform
