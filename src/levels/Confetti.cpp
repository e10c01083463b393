#include "levels/Confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace df {

namespace {

// A spread of numbers in [0, 1) from a piece's place: golden-ratio steps never bunch up.
float Spread(std::size_t i, float salt) {
    float v = static_cast<float>(i) * 0.618034f + salt;
    return v - std::floor(v);
}

}  // namespace

void Confetti::Play() {
    elapsed_ = 0.0f;
    playing_ = true;
    for (Image* piece : pieces) {
        piece->gameObject()->SetActive(true);
    }
    Pose(0.0f);
}

// Unscaled time, as the coins: the moment plays out whatever the game's speed.
void Confetti::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime();
    Pose(elapsed_);
    if (elapsed_ >= seconds) {
        playing_ = false;
        for (Image* piece : pieces) {
            piece->gameObject()->SetActive(false);
        }
    }
}

void Confetti::Pose(float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Upward in a wide fan, some fast, some slow; air slows them, so they drift down.
        float angle = kPi * (0.08f + 0.84f * Spread(i, 0.11f));
        float speed = launch * (0.45f + 0.55f * Spread(i, 0.57f));
        constexpr float kDrag = 1.6f;
        float carried = (1.0f - std::exp(-kDrag * t)) / kDrag;
        float fall = gravity * (t - carried) / kDrag;
        Vector2 at{from.x + std::cos(angle) * speed * carried,
                   from.y + std::sin(angle) * speed * carried - fall};
        // The flutter: a piece turning in the air shows its edge, then its face.
        float flutter =
            std::fabs(std::cos(t * (6.0f + 7.0f * Spread(i, 0.29f)) + 3.0f * Spread(i, 0.83f)));
        if (auto* rect = pieces[i]->gameObject()->GetComponent<RectTransform>()) {
            rect->anchoredPosition = at;
            rect->sizeDelta.y = rect->sizeDelta.x * (0.25f + 1.1f * flutter);
        }
        float fade =
            seconds > 0.0f ? std::clamp((seconds - t) / (0.3f * seconds), 0.0f, 1.0f) : 0.0f;
        pieces[i]->color.a = fade;
    }
}

}  // namespace df
