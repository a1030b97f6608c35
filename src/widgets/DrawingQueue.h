#pragma once
// One thread that draws, one after the other and in the order asked,
// pictures a window is about to show: the faces of its buttons, the picture
// of its navigation pane. The pictures go to one thread rather than one each
// because Qt keeps font engines, faces and shaping per thread: what the
// first picture loads for its text, the next ones find ready.
//
// A task reads nothing of the widget that asks for it: it is given copies
// (pictures, fonts already resolved to the face drawn, texts) and returns
// its picture through the future. The thread ends when nothing is left to
// draw, and a new one starts at the next request; the destructor waits for
// every task asked and for the thread's end.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace widgets {

class DrawingQueue {
public:
    DrawingQueue() = default;
    ~DrawingQueue();
    DrawingQueue(const DrawingQueue &) = delete;
    DrawingQueue &operator=(const DrawingQueue &) = delete;

    // Queues work; its result comes through the future. When no thread
    // can be had, the future is not valid and nothing was queued: the caller
    // draws where it stands, as without this thread.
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

private:
    bool push(std::function<void()> task);
    void run();

    std::mutex m_lock;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;
    std::thread m_thread;
};

} // namespace widgets
