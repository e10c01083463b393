/*
 * Blends colours channel by channel, alpha included, and converts channels to bytes.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace df {

Color Color::Lerp(Color from, Color to, float t) {
    return {Mathf::Lerp(from.r, to.r, t), Mathf::Lerp(from.g, to.g, t),
            Mathf::Lerp(from.b, to.b, t), Mathf::Lerp(from.a, to.a, t)};
}

// Clamps before rounding to nearest: 0.5 gives 128, 1.7 gives 255.
std::uint8_t Color::ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace df
