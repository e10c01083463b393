#pragma once

#include "platform/math/Vector2.h"

namespace df {

// An axis-aligned rectangle: x, y is its minimum corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }

    // Edges included; an empty rectangle contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return width > 0.0f && height > 0.0f && p.x >= x && p.x <= x + width && p.y >= y &&
               p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace df
