#include "WorkQueue.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Every queue of the process, for waitForAll.
struct Queues {
    std::mutex lock;
    std::vector<WorkQueue *> all;
};
Queues &queues()
{
    static Queues q;
    return q;
}

std::atomic<int> g_threadsNotWaitedFor{0};

} // namespace

WorkQueue::WorkQueue()
{
    Queues &q = queues();
    std::lock_guard guard(q.lock);
    q.all.push_back(this);
}

WorkQueue::~WorkQueue()
{
    wait();
    Queues &q = queues();
    std::lock_guard guard(q.lock);
    q.all.erase(std::find(q.all.begin(), q.all.end(), this));
}

void WorkQueue::wait()
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return !m_running; });
    std::thread ended = std::move(m_thread);
    lock.unlock();
    if (ended.joinable()) {
        ended.join();
        --g_threadsNotWaitedFor;
    }
}

void WorkQueue::waitForAll()
{
    Queues &q = queues();
    std::lock_guard guard(q.lock);
    for (WorkQueue *queue : q.all)
        queue->wait();
}

int WorkQueue::threadsNotWaitedFor() { return g_threadsNotWaitedFor; }

bool WorkQueue::push(std::function<void()> task)
{
    std::unique_lock lock(m_lock);
    m_tasks.push_back(std::move(task));
    if (m_running)
        return true;
    // The thread of the last batch has left its loop (it gave up the lock
    // with it) and only ends: it is joined before another one starts.
    if (m_thread.joinable()) {
        m_thread.join();
        --g_threadsNotWaitedFor;
    }
    try {
        m_thread = std::thread(&WorkQueue::run, this);
    } catch (const std::system_error &) {
        m_tasks.pop_back();
        return false;
    }
    ++g_threadsNotWaitedFor;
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
