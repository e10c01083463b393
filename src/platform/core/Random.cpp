#include "platform/core/Random.h"

namespace df {

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    std::uniform_int_distribution<int> draw(a, b - 1);
    return draw(engine_);
}

float Random::Range(float a, float b) {
    // Draw one of 2^24 + 1 evenly spaced steps so that both ends can come up;
    // std::uniform_real_distribution never returns its upper bound.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> draw(0, kSteps);
    double t = static_cast<double>(draw(engine_)) / kSteps;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

}  // namespace df
