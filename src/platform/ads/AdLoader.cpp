#include "platform/ads/AdLoader.h"

namespace df {

void AdLoader::Request(AdsMode mode) {
    if (state_ == State::Loading || state_ == State::Loaded) {
        return;
    }
    mode_ = mode;
    state_ = State::Loading;
    remaining_ = mode == AdsMode::Instant ? 0.0f : kLoadSeconds;
}

std::optional<AdLoader::State> AdLoader::Advance(float dt) {
    if (state_ != State::Loading || mode_ == AdsMode::None) {
        return std::nullopt;  // with no network a load never answers
    }
    remaining_ -= dt;
    // Half a microsecond of slack so sixty steps of 1/60 s make one second.
    if (remaining_ > 5e-7f) {
        return std::nullopt;
    }
    state_ = mode_ == AdsMode::Failing ? State::Failed : State::Loaded;
    return state_;
}

}  // namespace df
