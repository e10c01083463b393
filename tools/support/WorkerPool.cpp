/*
 * Shares a range of indices among threads through one atomic counter: each thread takes the next
 * index, does the work, notes its time and returns for another until the range is used up. Run
 * joins its threads before it returns, so the timings are complete from then until the next Run.
 */
#include "support/WorkerPool.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace df {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

WorkerPool::WorkerPool(int threads, std::string unit)
    : threads_(std::max(1, threads)), unit_(unit.empty() ? "" : " " + unit) {}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& work) {
    // Sized before any thread starts, so each item writes its own slot without a lock.
    seconds_.assign(count, 0.0);
    const bool tty = ::isatty(STDOUT_FILENO) != 0;
    std::atomic<std::size_t> next{0};
    int done = 0;
    std::mutex progress;
    auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            auto t0 = std::chrono::steady_clock::now();
            // Runs outside the lock and at the same time as other items, so work must allow
            // concurrent calls. An exception leaving it would end the program.
            work(i);
            seconds_[i] = SecondsSince(t0);
            // Counted under the lock, so the bar only ever moves forward.
            std::lock_guard lock(progress);
            ++done;
            if (tty) {
                DrawProgress(done, static_cast<int>(count));
            }
        }
    };
    std::vector<std::thread> pool;
    // No more threads than items; a count of 0 starts none.
    for (int t = 0; t < std::min<int>(threads_, static_cast<int>(count)); ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    elapsed_ = SecondsSince(started);
    if (tty) {
        std::printf("\n");
    }
}

void WorkerPool::DrawProgress(int done, int total) const {
    const int width = 40;
    // For 3 of 8 this gives 3 * 40 / 8 = 15 marks and 25 dots.
    int filled = total > 0 ? done * width / total : width;
    std::printf("\r[%s%s] %d/%d%s", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                std::string(static_cast<std::size_t>(width - filled), '.').c_str(), done, total,
                unit_.c_str());
    // The bar ends without a newline, so it could otherwise stay in the output buffer.
    std::fflush(stdout);
}

}  // namespace df
