#pragma once
// Keeping the windows painted during long work that runs without returning
// to the event loop (a folder scan, a print, building many rows): pending
// paint requests are delivered, and nothing else: no input event, timer or
// queued call runs, so no click can reach half-built state. At most one
// delivery per interval, and a call made while one runs does nothing.

#include <QElapsedTimer>

class KeepPainted {
public:
    explicit KeepPainted(int intervalMs = 100) : m_intervalMs(intervalMs) {}

    // The shortest time between two deliveries (tests set a few ms, or 0).
    void setInterval(int ms) { m_intervalMs = ms < 0 ? 0 : ms; }
    int interval() const { return m_intervalMs; }

    // Delivers the pending paint requests when the interval has passed since
    // the last delivery; answers whether it delivered.
    bool operator()();

    // How many deliveries ran (tests).
    int deliveries() const { return m_deliveries; }

private:
    int m_intervalMs;
    QElapsedTimer m_last;
    bool m_running = false;
    int m_deliveries = 0;
};
