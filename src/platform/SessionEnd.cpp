/*
 * Turns SIGTERM, SIGHUP and the session manager's commitDataRequest into one call of an installed
 * handler. The signal handler only writes a byte into a socket pair. A QSocketNotifier on the
 * other end reads that byte in the event loop and calls runHandler. runHandler runs the handler
 * once per install and records that the end was seen. uninstall restores the earlier signal
 * actions, closes the sockets and disconnects the request.
 */
#include "SessionEnd.h"
#include "platform/ProcessState.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Index 0 is written from the signal handler, and index 1 is watched by the notifier.
int g_fds[2] = {-1, -1};
QSocketNotifier *g_notifier = nullptr;
QMetaObject::Connection g_commit;
std::function<void()> g_handler;
bool g_ending = false;
bool g_ran = false;
struct sigaction g_oldTerm {};
struct sigaction g_oldHup {};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
}

void runHandler()
{
    // This is set before the once-only check, so every later arrival still counts as ending.
    g_ending = true;
    if (g_ran)
        return;
    g_ran = true;
    if (g_handler)
        g_handler();
}

} // namespace

void SessionEnd::install(std::function<void()> handler)
{
    // Uninstalling first restores the earlier signal actions. Without it, g_oldTerm and g_oldHup
    // would capture this file's own handler.
    uninstall();
    g_handler = std::move(handler);
    g_ran = false;
    g_ending = false;

    // If socketpair fails, no signal handler is set, and only the session manager's request can
    // run the handler.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) == 0) {
        g_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read);
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] {
            char byte;
            // Reading drains the byte so the notifier stops firing for it. A second signal's byte
            // calls runHandler again, which returns at g_ran.
            [[maybe_unused]] const ssize_t n = ::read(g_fds[1], &byte, 1);
            runHandler();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        // SA_RESTART makes system calls the signal interrupts resume instead of failing with
        // EINTR.
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, &g_oldTerm);
        ::sigaction(SIGHUP, &sa, &g_oldHup);
    }
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // With a direct connection, the handler runs inside the request's emission, before the
        // session manager continues.
        g_commit = QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                                    [](QSessionManager &) { runHandler(); }, Qt::DirectConnection);
    }
}

void SessionEnd::uninstall()
{
    if (g_notifier) {
        ::sigaction(SIGTERM, &g_oldTerm, nullptr);
        ::sigaction(SIGHUP, &g_oldHup, nullptr);
        delete g_notifier;
        g_notifier = nullptr;
        ::close(g_fds[0]);
        ::close(g_fds[1]);
        g_fds[0] = g_fds[1] = -1;
    }
    if (g_commit)
        QObject::disconnect(g_commit);
    // g_ran and g_ending stay as they are here, and install or the state reset clears them.
    g_handler = nullptr;
}

bool SessionEnd::ending() { return g_ending; }

// A fresh start listens for no session end and has seen none.
AMBRELO_STATE_RESET([] {
    SessionEnd::uninstall();
    g_ending = false;
    g_ran = false;
});

} // namespace platform
