#pragma once

#include "platform/core/Component.h"

namespace df {

// Holds the start-up scene: the start-up interstitial and the banner at 6 s,
// the main menu at 8 s, both as delayed calls by name.
class load : public Component {
  public:
    static constexpr float kAdDelay = 6.0f;
    static constexpr float kSceneDelay = 8.0f;
    static constexpr int kMainMenuIndex = 1;

    void Awake() override;

    void LoadAd();
    void LoadScene();
    void InitiaAds();
};

}  // namespace df
