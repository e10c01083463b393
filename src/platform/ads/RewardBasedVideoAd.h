#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdUnit.h"

namespace df {

// The ads SDK's one rewarded video, shared by everyone who asks the SDK for it.
// Events arrive between frames: loaded, failed to load, rewarded (watched to
// the end) and closed.
class RewardBasedVideoAd : public AdUnit {
  public:
    explicit RewardBasedVideoAd(AdsSdk& sdk);

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return loader_.loaded(); }
    void Show();
    bool isShowing() const;
    int showCount() const { return showCount_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdRewarded;
    AdEvent<> OnAdClosed;

  private:
    void LoadEnded(bool loaded) override;
    void ShowEnded(AdPlayback::Outcome outcome) override;

    int showCount_ = 0;
};

}  // namespace df
