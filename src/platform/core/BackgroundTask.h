#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif

namespace df {

// One piece of work at a time on a worker thread, its result taken when ready. The work gets
// a flag that asks it to stop early; whoever writes the work checks it. A task left running is
// asked to stop and waited for, so nothing the work uses goes away under it. Where threads are
// missing (the browser build) the work runs when its result is taken.
template <typename T>
class BackgroundTask {
  public:
    using Work = std::function<T(const std::atomic<bool>& cancel)>;

    BackgroundTask() = default;
    ~BackgroundTask() { Cancel(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    /// Starts `work` on a worker thread; any work still running is cancelled first. The
    /// worker carries `threadName` (at most 15 characters, or none) while it runs, for tools
    /// that look at the process from outside.
    void Start(Work work, const char* threadName = nullptr) {
        Cancel();
        cancel_ = false;
#ifdef __EMSCRIPTEN__
        constexpr auto kPolicy = std::launch::deferred;
        (void)threadName;
        future_ = std::async(kPolicy, [this, work = std::move(work)] { return work(cancel_); });
#else
        future_ = std::async(std::launch::async, [this, threadName, work = std::move(work)] {
            if (threadName != nullptr) {
                pthread_setname_np(pthread_self(), threadName);
            }
            return work(cancel_);
        });
#endif
    }

    bool busy() const {
        return future_.valid();
    }

    // The result once the work is done, waiting for it when `wait` is set; nothing while it
    // still runs or when none was started.
    std::optional<T> Take(bool wait) {
        if (!future_.valid()) {
            return std::nullopt;
        }
        // Deferred work (the browser's) counts as ready: taking it runs it.
        if (!wait && future_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            return std::nullopt;
        }
        return future_.get();
    }

    // Asks running work to stop, waits for it and drops its result; deferred work never runs.
    void Cancel() {
        if (!future_.valid()) {
            return;
        }
        cancel_ = true;
        if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
            future_.wait();
        }
        future_ = {};
    }

  private:
    std::future<T> future_;
    std::atomic<bool> cancel_{false};
};

}  // namespace df
