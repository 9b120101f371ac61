/*
 * Exercises a queue that takes work from several threads and runs it in batches on the thread that
 * calls RunPending. A batch holds only what was waiting when the run began, and work from one
 * thread keeps its order.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MainThreadQueueTest, ItemsPostedWhileRunningWaitForTheNextRun) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
        // Returning 0 here keeps item 2 from running inside item 1.
        EXPECT_EQ(queue.RunPending(), 0u);  // nested: the outer run owns this batch
    });
    queue.Post([&] { ran.push_back(2); });
    queue.Post({});  // empty work is ignored
    EXPECT_EQ(queue.PendingCount(), 2u);

    EXPECT_EQ(queue.RunPending(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.RunPending(), 0u);
}

TEST(MainThreadQueueTest, ConcurrentPostersEachRunOnceInTheirOwnOrder) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 3000;
    MainThreadQueue queue;
    // Only touched by the items, which all run on this thread.
    std::vector<std::pair<int, int>> ran;
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // t and i are captured by value because the item may run after the loop has moved on.
            for (int i = 0; i < kPerThread; ++i) queue.Post([&ran, t, i] { ran.emplace_back(t, i); });
            finished.fetch_add(1);
        });
    }
    size_t total = 0;
    while (finished.load() < kThreads) total += queue.RunPending();
    for (std::thread& p : posters) p.join();
    // Picks up items posted after the loop's last run; after the joins no more can arrive. The
    // total must be 6 * 3000 = 18000.
    total += queue.RunPending();

    ASSERT_EQ(total, size_t{kThreads} * kPerThread);
    ASSERT_EQ(ran.size(), total);
    std::vector<int> next(kThreads, 0);
    for (auto [t, i] : ran) {
        ASSERT_EQ(i, next[t]) << "thread " << t << " ran out of order or twice";
        ++next[t];
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kPerThread);
}

}  // namespace
}  // namespace engine
