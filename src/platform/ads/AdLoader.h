#pragma once

#include <optional>

#include "platform/ads/AdsMode.h"

namespace df {

// One advert's load, advanced by the service between frames.
class AdLoader {
  public:
    enum class State { Idle, Loading, Loaded, Failed };
    static constexpr float kLoadSeconds = 1.0f;

    // Starts a load unless one runs or an advert is already loaded.
    void Request(AdsMode mode);
    // The state a load reached in this step (Loaded or Failed), if it ended.
    std::optional<State> Advance(float dt);
    // A shown advert is used up.
    void Consume() { state_ = State::Idle; }

    State state() const { return state_; }
    bool loaded() const { return state_ == State::Loaded; }
    bool loading() const { return state_ == State::Loading; }

  private:
    State state_ = State::Idle;
    float remaining_ = 0.0f;
    AdsMode mode_ = AdsMode::Normal;
};

}  // namespace df
