/*
 * Plays a batch of shots on several threads and hands the outcomes to the caller in shot order.
 * Run publishes the batch under the mutex and wakes the workers, then plays shots itself while the
 * next outcome is due. Each thread owns one simulator slot, the caller's being 0, so Run takes one
 * caller at a time.
 */
#include "course/TrialPool.h"

#include <algorithm>

namespace df {

TrialPool::TrialPool(const Course& course, int threads) : course_(course) {
#ifdef __EMSCRIPTEN__
    threads = 1;  // the browser build has no threads
#endif
    threads = std::max(1, threads);
    // Sized before any worker starts, as the threads index this list without the lock.
    simulators_.resize(static_cast<std::size_t>(threads));
    // Four threads mean three workers, since the caller plays too.
    for (int slot = 1; slot < threads; ++slot) {
        workers_.emplace_back([this, slot] { Work(static_cast<std::size_t>(slot)); });
    }
}

TrialPool::~TrialPool() {
    {
        // Set under the lock so that a worker about to sleep can't miss it.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

int TrialPool::DefaultThreads() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The core count may be reported as 0, which still gives one thread.
    return std::max(1, cores - 1);
}

HoleSimulator& TrialPool::Simulator(std::size_t slot) {
    if (!simulators_[slot]) {
        simulators_[slot] = std::make_unique<HoleSimulator>(course_);
    }
    return *simulators_[slot];
}

// Slots that haven't played add 0. Reads without the lock, so call it between runs.
std::int64_t TrialPool::frames() const {
    std::int64_t total = 0;
    for (const auto& simulator : simulators_) {
        total += simulator ? simulator->frames() : 0;
    }
    return total;
}

void TrialPool::Run(int hole, std::span<const SolverShot> shots, int maxFrames,
                    const std::atomic<bool>* cancel, const Take& take) {
    if (shots.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        hole_ = hole;
        shots_ = shots;
        maxFrames_ = maxFrames;
        cancel_ = cancel;
        outcomes_.assign(shots.size(), {});
        ready_.assign(shots.size(), 0);
        next_ = 0;
        stop_ = false;
        // Every worker must check in for each batch, even one that finds no shot left.
        working_ = workers_.size();
        ++batch_;
    }
    wake_.notify_all();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        std::unique_lock lock(mutex_);
        // Waiting for shot i, the caller plays one further on.
        while (!ready_[i]) {
            // PlayNext takes the mutex itself, so it must be free here.
            lock.unlock();
            bool began = PlayNext(0);
            lock.lock();
            if (!began) {
                // No shot is left to take, so another thread holds shot i and will signal it.
                played_.wait(lock, [&] { return ready_[i] != 0; });
            }
        }
        lock.unlock();
        // Read without the lock: once ready, outcome i isn't written again in this batch.
        if (!take(i, outcomes_[i])) {
            break;
        }
    }
    stop_ = true;
    std::unique_lock lock(mutex_);
    // Waits for the workers even after an early stop, as they still read this batch's state and
    // the next Run overwrites it.
    done_.wait(lock, [this] { return working_ == 0; });
}

bool TrialPool::PlayNext(std::size_t slot) {
    if (stop_) {
        return false;
    }
    std::size_t i = next_++;
    if (i >= shots_.size()) {
        return false;
    }
    ShotOutcome outcome;
    // A cancelled shot keeps the default outcome but is still marked ready, or the caller would
    // wait forever.
    if (!cancel_ || !*cancel_) {
        outcome = Simulator(slot).Play(hole_, shots_[i], maxFrames_, cancel_);
    }
    std::lock_guard lock(mutex_);
    outcomes_[i] = outcome;
    ready_[i] = 1;
    played_.notify_all();
    return true;
}

void TrialPool::Work(std::size_t slot) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing batch numbers stops a worker from joining the same batch twice and lets
            // one that wakes late still see it.
            wake_.wait(lock, [&] { return closing_ || batch_ != seen; });
            if (closing_) {
                return;
            }
            seen = batch_;
        }
        Drain(slot);
        std::lock_guard lock(mutex_);
        if (--working_ == 0) {
            done_.notify_all();
        }
    }
}

// Takes the batch's shots one by one until none is left or the caller stops it; a slow shot on
// one thread leaves the others free to take the rest.
void TrialPool::Drain(std::size_t slot) {
    while (PlayNext(slot)) {
    }
}

}  // namespace df
