/*
 * Blends and steps values towards a target, for plain floats and for both vector types. The
 * MoveTowards methods return the target itself once it is within reach, so repeated steps end
 * exactly on it.
 */
#include "platform/math/Mathf.h"

#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace df {

// From 2 to 10 by 3 gives 5, 8, then 10.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 delta = target - current;
    float dist = delta.Magnitude();
    // The zero test matters when maxDelta is negative: it prevents a division by zero below.
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + delta / dist * maxDelta;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 delta = target - current;
    float dist = delta.Magnitude();
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    // Unit direction times the step: from the origin towards (3, 4, 0) by 1 gives (0.6, 0.8, 0).
    return current + delta / dist * maxDelta;
}

}  // namespace df
