#include "WorkQueue.h"

#include <system_error>

namespace platform {

WorkQueue::~WorkQueue()
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return !m_running; });
    lock.unlock();
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkQueue::push(std::function<void()> task)
{
    std::unique_lock lock(m_lock);
    m_tasks.push_back(std::move(task));
    if (m_running)
        return true;
    // The thread of the last batch has left its loop (it gave up the lock
    // with it) and only ends: it is joined before another one starts.
    if (m_thread.joinable())
        m_thread.join();
    try {
        m_thread = std::thread(&WorkQueue::run, this);
    } catch (const std::system_error &) {
        m_tasks.pop_back();
        return false;
    }
    m_running = true;
    return true;
}

void WorkQueue::run()
{
    std::unique_lock lock(m_lock);
    while (!m_tasks.empty()) {
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        // The task (and what it holds) goes before the next one starts.
        task = nullptr;
        // A thread woken on this core meanwhile (the reader of the display
        // connection, which the window's thread may wait for) runs now
        // rather than at the end of this thread's time slice.
        std::this_thread::yield();
        lock.lock();
    }
    m_running = false;
    m_idle.notify_all();
}

} // namespace platform
