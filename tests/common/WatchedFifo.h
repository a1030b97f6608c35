#pragma once
// A fifo (named pipe) for a test, watched: the program must never wait on
// one, and a test of that must fail rather than hang where it does. A reader
// that opens the fifo and waits there for a writer is freed, once the budget
// the test gives has run out, by a writer that opens it then and goes at
// once (the reader reads an empty file), and the watch says so. Such a
// writer is given the right to write to a fifo made without it.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/types.h>

namespace testsupport {

class WatchedFifo {
public:
    // Makes the fifo at path with the permissions given; its folder must exist.
    explicit WatchedFifo(const QString &path, int budgetMs = 3000, mode_t permissions = 0600);
    // The watch ends; the fifo stays where it is.
    ~WatchedFifo();
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return m_made; }
    QString path() const { return m_path; }
    // True when a reader waited on the fifo beyond the budget.
    bool readerWaited() const { return m_waited; }
    // True while a fifo (and no other file) is at its path.
    bool stillThere() const;

private:
    void watch(int budgetMs);

    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_waited{false};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_watch;
};

} // namespace testsupport
