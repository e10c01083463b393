#pragma once

#include "platform/math/Vector2.h"

namespace df {

class Collider2D;

// The nearest collider along a ray; empty when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace df
