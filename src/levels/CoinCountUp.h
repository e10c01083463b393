#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class AudioSource;
class Image;
class Text;

// The moment a reward is paid: a label counts the coins up, a ring of coins
// bursts out from behind it and a coin chime rings.
class CoinCountUp : public Component {
  public:
    Text* label = nullptr;
    std::string prefix;  // around the number, mark-up allowed
    std::string suffix;
    float seconds = 0.9f;
    // The burst: coin pictures on objects with a RectTransform, hidden at rest.
    std::vector<Image*> coins;
    Vector2 burstFrom{};  // anchored position of the coins at the start
    float burstReach = 380.0f;
    AudioSource* chime = nullptr;

    void Count(std::int64_t from, std::int64_t to);
    void Update() override;

    bool counting() const { return running_; }
    std::int64_t shown() const { return shown_; }

  private:
    void Pose(float t);

    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
    std::int64_t shown_ = 0;
    float elapsed_ = 0.0f;
    bool running_ = false;
};

}  // namespace df
