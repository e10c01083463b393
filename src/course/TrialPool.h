#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "course/Course.h"
#include "course/HoleSimulator.h"
#include "course/SolverShot.h"

namespace df {

// Simulates batches of shots on several threads, each thread with a HoleSimulator of its own.
// An outcome depends on its shot alone, so a batch gives the same outcomes, bit for bit, on
// any number of threads; the caller takes them in the order of the shots while the threads
// go on with the shots ahead, and may stop the batch at any of them. The thread that hands in
// a batch works on it too. One batch at a time.
class TrialPool {
  public:
    /// A pool of `threads` simulating threads, the caller's included (at least 1; where
    /// threads are missing, as in the browser, always 1).
    TrialPool(const Course& course, int threads);
    ~TrialPool();
    TrialPool(const TrialPool&) = delete;
    TrialPool& operator=(const TrialPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Gets each outcome with its shot's index; false stops the batch.
    using Take = std::function<bool(std::size_t, const ShotOutcome&)>;
    /// Plays `shots` on hole n (from 1), each for at most maxFrames frames, and hands their
    /// outcomes to `take` on the calling thread, in the order of the shots, until it returns
    /// false; shots not begun by then are never played. Once `cancel` (may be null) is
    /// raised the shots not yet begun come back unplayed (0 frames).
    void Run(int hole, std::span<const SolverShot> shots, int maxFrames,
             const std::atomic<bool>* cancel, const Take& take);
    /// The caller's own simulator, for a shot on its own.
    HoleSimulator& local() { return Simulator(0); }
    /// Frames simulated by every thread so far.
    std::int64_t frames() const;

    /// One thread less than the machine has (the frame keeps one), at least 1.
    static int DefaultThreads();

  private:
    HoleSimulator& Simulator(std::size_t slot);
    void Work(std::size_t slot);
    void Drain(std::size_t slot);
    // Plays shot i of the batch and marks it ready; false when none is left to begin.
    bool PlayNext(std::size_t slot);

    Course course_;
    // Slot 0 is the caller's, slot i the i-th worker's; each made when first needed.
    std::vector<std::unique_ptr<HoleSimulator>> simulators_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint64_t batch_ = 0;  // counts the batches handed in
    bool closing_ = false;     // the workers are to end
    std::size_t working_ = 0;  // workers not yet done with the batch
    // The batch in hand.
    int hole_ = 0;
    std::span<const SolverShot> shots_;
    int maxFrames_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    std::vector<ShotOutcome> outcomes_;
    std::vector<char> ready_;  // under the mutex
    std::condition_variable played_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};

    std::vector<std::thread> workers_;  // joined by the destructor
};

}  // namespace df
