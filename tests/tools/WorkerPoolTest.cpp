/*
 * Checks that the pool runs each item exactly once and that its timings fit the work done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/WorkerPool.h"

namespace df {
namespace {

TEST(WorkerPool, RunsEveryItemOnceWhateverTheThreadCount) {
    struct Case {
        int threads;
        std::size_t items;
    };
    // Covers one thread, more items than threads, more threads than items, and no items at all.
    for (Case c : {Case{1, 7}, Case{4, 50}, Case{16, 3}, Case{3, 0}}) {
        // The counters are atomic because items may run on different threads.
        std::vector<std::atomic<int>> runs(c.items);
        WorkerPool pool(c.threads, "holes");
        pool.Run(c.items, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < c.items; ++i) {
            EXPECT_EQ(runs[i].load(), 1)
                << "item " << i << " of " << c.items << " on " << c.threads << " thread(s)";
        }
    }
}

TEST(WorkerPool, TimesEachItemAndTheWholeRun) {
    WorkerPool pool(2, "");
    pool.Run(4, [](std::size_t i) {
        if (i == 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    // Item 2 sleeps at least 30 ms and the others return at once; the whole run cannot be shorter
    // than its longest item.
    EXPECT_GE(pool.seconds(2), 0.03);
    EXPECT_LT(pool.seconds(0), pool.seconds(2));
    EXPECT_GE(pool.elapsed(), pool.seconds(2));
}

}  // namespace
}  // namespace df
