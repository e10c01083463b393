#include "course/TileRotation.h"

#include <cmath>

namespace df {

std::int32_t TileRotationFromAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0;
    }
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // A tiny negative angle plus 360 can round up to exactly 360, which is 0 again.
    if (angle >= 360.0f) {
        angle = 0.0f;
    }
    return static_cast<std::int32_t>(angle);
}

}  // namespace df
