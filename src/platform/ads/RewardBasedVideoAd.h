#pragma once

#include <string>

#include "platform/ads/FullScreenAd.h"

namespace df {

// The ads SDK's one rewarded video, shared by everyone who asks the SDK for it.
// Watched to the end, it raises rewarded before closed.
class RewardBasedVideoAd : public FullScreenAd {
  public:
    explicit RewardBasedVideoAd(AdsSdk& sdk);

    void LoadAd(const AdRequest& request, const std::string& unitId);

    AdEvent<> OnAdRewarded;

  private:
    void ShowEnded(AdPlayback::Outcome outcome) override;
};

}  // namespace df
