#pragma once

#include <algorithm>

namespace df {

// Scalar helpers shared by the vector and colour math.
struct Mathf {
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;

    static constexpr float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
    // Clamped: t outside [0, 1] gives an end point.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta);
};

}  // namespace df
