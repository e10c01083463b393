/*
 * Moves game time, real time and the frame count on together.
 */
#include "platform/core/Time.h"

namespace df {

void Time::Advance() {
    time_ += static_cast<double>(deltaTime());
    unscaledTime_ += static_cast<double>(step_);
    ++frameCount_;
}

}  // namespace df
