#pragma once

#include <cstdint>

namespace df {

// The fixed-step frame clock. Game time advances by the step times the time
// scale; a scale of 0 stands play still while the frame count goes on.
class Time {
  public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit Time(float step = kDefaultStep) : step_(step) {}

    float deltaTime() const { return step_ * timeScale_; }
    float unscaledDeltaTime() const { return step_; }
    // Seconds of game time since the game started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float step() const { return step_; }
    void SetStep(float step) { step_ = step; }

    void Advance();

  private:
    float step_;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
};

}  // namespace df
