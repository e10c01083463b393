#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace df {

// Runs the items of a check on several threads, each item on the first free thread, and
// draws a progress bar while they finish when the output is a terminal.
class WorkerPool {
  public:
    // `unit` follows the count on the progress bar ("holes"); empty for a bare count.
    WorkerPool(int threads, std::string unit);

    // Calls work(i) for every i below count and returns once all have finished.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work);

    // How long item i took, and the whole run, in seconds.
    double seconds(std::size_t i) const { return seconds_[i]; }
    double elapsed() const { return elapsed_; }

  private:
    void DrawProgress(int done, int total) const;

    int threads_;
    std::string unit_;
    std::vector<double> seconds_;
    double elapsed_ = 0.0;
};

}  // namespace df
