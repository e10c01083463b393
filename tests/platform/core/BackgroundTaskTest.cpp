/*
 * Checks that a task hands over its result once, and that stopping it waits for its work to end.
 * Atomic flags shared with the work fix the order of events, so the checks do not lean on sleeps.
 * A waiting Take comes only after the work has been allowed to finish, since it would otherwise
 * block for good.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/core/BackgroundTask.h"

namespace df {
namespace {

// Work that runs until it is asked to stop, and says it stopped.
BackgroundTask<int>::Work UntilStopped(std::atomic<bool>& started, std::atomic<bool>& stopped) {
    // Both flags are held by reference and must outlive the work. The -1 returned is a value no
    // test expects to take.
    return [&started, &stopped](const std::atomic<bool>& cancel) {
        started = true;
        while (!cancel) {
            std::this_thread::yield();
        }
        // Set only after the loop has seen the cancel, so a caller that finds it true knows it
        // waited for the work.
        stopped = true;
        return -1;
    };
}

TEST(BackgroundTask, TheResultIsTakenOnceWhenReady) {
    BackgroundTask<int> task;
    EXPECT_FALSE(task.busy());
    EXPECT_FALSE(task.Take(true).has_value()) << "nothing was started";
    std::atomic<bool> release{false};
    // This work ignores its cancel flag and ends only through release, which keeps it running
    // during the busy checks.
    task.Start([&release](const std::atomic<bool>&) {
        while (!release) {
            std::this_thread::yield();
        }
        return 42;
    });
    EXPECT_TRUE(task.busy());
    EXPECT_FALSE(task.Take(false).has_value()) << "still running";
    EXPECT_TRUE(task.busy());
    release = true;
    EXPECT_EQ(task.Take(true), 42);
    EXPECT_FALSE(task.busy());
    EXPECT_FALSE(task.Take(true).has_value()) << "a result is taken once";
}

// Cancelling, starting over and going away all stop running work and wait for it, so what
// the work uses may go right after; a cancelled result is never taken.
TEST(BackgroundTask, RunningWorkIsStoppedAndWaitedFor) {
    enum class How { Cancel, StartOver, GoAway };
    for (How how : {How::Cancel, How::StartOver, How::GoAway}) {
        SCOPED_TRACE(static_cast<int>(how));
        std::atomic<bool> started{false};
        std::atomic<bool> stopped{false};
        // Held by pointer so the GoAway case can destroy it while both flags are still alive.
        auto task = std::make_unique<BackgroundTask<int>>();
        task->Start(UntilStopped(started, stopped));
        // Without this wait the stop could arrive before the work had begun.
        while (!started) {
            std::this_thread::yield();
        }
        switch (how) {
            case How::Cancel:
                task->Cancel();
                EXPECT_TRUE(stopped);
                EXPECT_FALSE(task->busy());
                EXPECT_FALSE(task->Take(true).has_value());
                break;
            case How::StartOver:
                // Returns -2 if the cancel flag raised against the old work were still up.
                task->Start([](const std::atomic<bool>& cancel) { return cancel ? -2 : 7; });
                EXPECT_TRUE(stopped);
                EXPECT_EQ(task->Take(true), 7) << "the new work runs with the flag down";
                break;
            case How::GoAway:
                task.reset();
                EXPECT_TRUE(stopped);
                break;
        }
    }
}

}  // namespace
}  // namespace df
