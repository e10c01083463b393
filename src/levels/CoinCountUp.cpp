#include "levels/CoinCountUp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace df {

void CoinCountUp::Count(std::int64_t from, std::int64_t to) {
    from_ = from;
    to_ = to;
    elapsed_ = 0.0f;
    running_ = true;
    for (Image* coin : coins) {
        coin->gameObject()->SetActive(true);
    }
    if (chime) {
        chime->Play();
    }
    Pose(0.0f);
}

// Unscaled time: a reward counts up even if play stands still behind it.
void CoinCountUp::Update() {
    if (!running_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime();
    float t = seconds > 0.0f ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
    Pose(t);
    if (t >= 1.0f) {
        running_ = false;
        for (Image* coin : coins) {
            coin->gameObject()->SetActive(false);
        }
    }
}

void CoinCountUp::Pose(float t) {
    // Fast at first, settling on the amount.
    float k = 1.0f - (1.0f - t) * (1.0f - t);
    shown_ = from_ + std::llround(static_cast<double>(to_ - from_) * static_cast<double>(k));
    if (label) {
        label->text = prefix + std::to_string(shown_) + suffix;
    }
    const float turn = 2.0f * std::numbers::pi_v<float> /
                       static_cast<float>(std::max<std::size_t>(1, coins.size()));
    for (std::size_t i = 0; i < coins.size(); ++i) {
        float angle = turn * static_cast<float>(i) + 0.35f;
        // Every other coin flies a little less far, so the ring does not look drawn.
        float reach = burstReach * k * (i % 2 == 0 ? 1.0f : 0.72f);
        if (auto* rect = coins[i]->gameObject()->GetComponent<RectTransform>()) {
            rect->anchoredPosition = {burstFrom.x + std::cos(angle) * reach,
                                      burstFrom.y + std::sin(angle) * reach};
        }
        coins[i]->color.a = 1.0f - t * t;
    }
}

}  // namespace df
