#pragma once
// Work done ahead on another thread, one task after the other and in the
// order asked, so that it is done, or under way, when the program needs it:
// the font configuration and the session bus at start, the pictures the main
// window is about to show. Tasks given to one queue share its thread (and
// what the thread keeps, such as Qt's font engines, which are per thread);
// tasks meant to run side by side go to queues of their own.
//
// A task reads nothing that its caller goes on changing: it is given copies
// and returns its result through the future. The thread ends when nothing is
// left to do, and a new one starts at the next request; the destructor waits
// for every task asked and for the thread's end.
//
// No thread of a queue outlives the program: before the application object
// and the static objects go (the end of main, a second copy ending at its
// start), waitForAll() waits for the tasks and the threads of every queue,
// those of objects the program never destroys included. A task never makes
// or ends a queue.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace platform {

class WorkQueue {
public:
    WorkQueue();
    ~WorkQueue();
    WorkQueue(const WorkQueue &) = delete;
    WorkQueue &operator=(const WorkQueue &) = delete;

    // Queues work; its result comes through the future. When no thread
    // can be had, the future is not valid and nothing was queued: the caller
    // does the work where it stands, when it needs it, as without this queue.
    template <class F>
    std::future<std::invoke_result_t<F &>> submit(F work)
    {
        using R = std::invoke_result_t<F &>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        std::future<R> result = task->get_future();
        if (!push([task] { (*task)(); }))
            return {};
        return result;
    }

    // Waits for every task asked so far and for the thread's end.
    void wait();

    // wait() for every queue of the process.
    static void waitForAll();
    // Threads of queues started and not yet waited for (tests).
    static int threadsNotWaitedFor();

private:
    bool push(std::function<void()> task);
    void run();

    std::mutex m_lock;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;
    std::thread m_thread;
};

} // namespace platform
