/*
 * Animates the disc in a repeating cycle of falling, sinking and resting. Update wraps the elapsed
 * game time into the cycle, and Pose works out position, size and opacity from that time alone, so
 * nothing accumulates between frames.
 */
#include "progress/PocketDrop.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace df {

void PocketDrop::Awake() {
    startedAt_ = engine().time().time();
    if (disc) {
        rect_ = disc->gameObject()->GetComponent<RectTransform>();
    }
    Pose(0.0f);
}

void PocketDrop::Update() {
    float cycle = fallSeconds + sinkSeconds + restSeconds;
    if (cycle <= 0.0f) {
        return;
    }
    double elapsed = engine().time().time() - startedAt_;
    Pose(static_cast<float>(std::fmod(elapsed, static_cast<double>(cycle))));
}

void PocketDrop::Pose(float t) {
    if (!rect_) {
        return;
    }
    Vector2 at = pocket;
    float size = diameter;
    float alpha = 1.0f;
    if (t < fallSeconds) {
        // Falling: slow at the top, fast at the bottom.
        float u = t / fallSeconds;
        // Halfway through the fall k is 0.25, so the disc has covered a quarter of the way.
        float k = u * u;
        at = {from.x + (pocket.x - from.x) * k, from.y + (pocket.y - from.y) * k};
    } else if (t < fallSeconds + sinkSeconds) {
        float u = (t - fallSeconds) / sinkSeconds;
        // Shrinks to 40 per cent while fading: a diameter of 96 ends near 38.4.
        size = diameter * (1.0f - 0.6f * u);
        alpha = 1.0f - u;
    } else {
        alpha = 0.0f;
    }
    rect_->anchoredPosition = at;
    rect_->sizeDelta = {size, size};
    disc->color.a = alpha;
}

}  // namespace df
