#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace df {

// A timed sequence: a C++20 coroutine run on the frame loop by the component
// that started it. Inside, `co_await WaitForSeconds{s}` waits in game time,
// `co_await NextFrame{}` waits one frame, and `co_await OtherRoutine()` runs a
// nested sequence to its end.
class Routine {
  public:
    struct promise_type {
        double resumeAt = 0.0;    // game time at which a wait ends
        bool waitsFrame = false;  // resume on the next frame
        std::coroutine_handle<promise_type> child{};
        std::coroutine_handle<promise_type> parent{};

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }

    // Runs the first step, up to the first wait.
    void Begin(double now);
    // Runs the innermost sequence on if its wait is over. `now` is the game time.
    void Tick(double now);

    // The game time seen by waits that start inside the code being run.
    static double Now() { return now_; }

    // Awaiting a routine runs it nested, to its end.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle Leaf() const;
    void Settle();

    Handle handle_{};
    // Per thread: engines stepping on other threads (simulated worlds) keep their own.
    static inline thread_local double now_ = 0.0;
};

// Waits the given number of seconds of game time (time scale applies).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAt = Routine::Now() + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitsFrame = true; }
    void await_resume() const noexcept {}
};

}  // namespace df
