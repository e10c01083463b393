#include "levels/Confetti.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace df {

namespace {

// A number in [0, 1) for a piece and one of its traits: a small integer hash, so the traits
// of one piece do not follow each other and the pieces do not line up.
float Spread(std::size_t i, std::uint32_t trait) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ trait * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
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
        Stop();
    }
}

void Confetti::Stop() {
    playing_ = false;
    for (Image* piece : pieces) {
        piece->gameObject()->SetActive(false);
    }
}

void Confetti::Pose(float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Upward in a wide fan, some fast, some slow; air slows them, so they drift down.
        float angle = kPi * (0.08f + 0.84f * Spread(i, 1));
        float speed = launch * (0.45f + 0.55f * Spread(i, 2));
        constexpr float kDrag = 1.6f;
        float carried = (1.0f - std::exp(-kDrag * t)) / kDrag;
        float fall = gravity * (t - carried) / kDrag;
        Vector2 at{from.x + std::cos(angle) * speed * carried,
                   from.y + std::sin(angle) * speed * carried - fall};
        // The flutter: a piece turning in the air shows its edge, then its face.
        float flutter = std::fabs(std::cos(t * (6.0f + 7.0f * Spread(i, 3)) + 3.0f * Spread(i, 4)));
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
