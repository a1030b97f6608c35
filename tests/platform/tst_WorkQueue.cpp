// Work done ahead: tasks run one after the other, in the order asked, on one
// thread other than the caller's; the queue's end waits for every task.
#include "TestSupport.h"

#include "platform/WorkQueue.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace platform;

class tst_WorkQueue : public QObject {
    Q_OBJECT
private slots:
    void tasksRunInOrderOnOneThread();
    void endWaitsForEveryTask();
    void queueServesAgainOnceIdle();
    void waitForAllWaitsForEveryQueue();
};

void tst_WorkQueue::tasksRunInOrderOnOneThread()
{
    WorkQueue queue;
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // The first task holds its thread until every task is asked: they are
    // then one batch, which one thread must run through.
    std::promise<void> allAsked;
    std::shared_future<void> go = allAsked.get_future().share();
    std::vector<std::future<int>> results;
    for (int i = 0; i < 5; ++i) {
        results.push_back(queue.submit([&, i, go] {
            if (i == 0)
                go.wait();
            const std::scoped_lock l(lock);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
            return i * 10;
        }));
        QVERIFY(results.back().valid());
    }
    allAsked.set_value();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(results[size_t(i)].get(), i * 10);
    QCOMPARE(order, (std::vector<int> {0, 1, 2, 3, 4}));
    for (const std::thread::id &t : threads) {
        QCOMPARE(t, threads.front());
        QVERIFY(t != std::this_thread::get_id());
    }
}

void tst_WorkQueue::endWaitsForEveryTask()
{
    std::atomic<int> done {0};
    {
        WorkQueue queue;
        for (int i = 0; i < 4; ++i) {
            // Results nobody waits for: the queue's end does.
            (void)queue.submit([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++done;
            });
        }
    }
    QCOMPARE(done.load(), 4);
}

void tst_WorkQueue::queueServesAgainOnceIdle()
{
    WorkQueue queue;
    for (int round = 0; round < 3; ++round) {
        std::future<QString> f = queue.submit([round] { return QStringLiteral("tour %1").arg(round); });
        QVERIFY(f.valid());
        QCOMPARE(f.get(), QStringLiteral("tour %1").arg(round));
        // Time for the thread to find nothing left and end before the next request.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The end of the program waits for the tasks and threads of every queue,
// those of a queue never destroyed among them.
void tst_WorkQueue::waitForAllWaitsForEveryQueue()
{
    std::atomic<int> done {0};
    auto kept = std::make_unique<WorkQueue>();
    WorkQueue other;
    for (WorkQueue *queue : {kept.get(), &other})
        for (int i = 0; i < 2; ++i)
            (void)queue->submit([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
            });
    QVERIFY(WorkQueue::threadsNotWaitedFor() >= 2);
    WorkQueue::waitForAll();
    QCOMPARE(done.load(), 4);
    QCOMPARE(WorkQueue::threadsNotWaitedFor(), 0);
    // A queue waited for serves again.
    std::future<int> again = kept->submit([] { return 7; });
    QVERIFY(again.valid());
    QCOMPARE(again.get(), 7);
}

AMBRELO_TEST_CLASS(tst_WorkQueue)
#include "tst_WorkQueue.moc"
