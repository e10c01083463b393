#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdUnit.h"

namespace df {

// A full-screen advert of the ads SDK. One load serves one showing.
class InterstitialAd : public AdUnit {
  public:
    InterstitialAd(AdsSdk& sdk, std::string unitId);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loader_.loaded(); }
    // Shows a loaded advert; does nothing when it is not loaded or another
    // full-screen advert is on screen.
    void Show();
    bool isShowing() const;
    int showCount() const { return showCount_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

  private:
    void LoadEnded(bool loaded) override;
    void ShowEnded(AdPlayback::Outcome outcome) override;

    int showCount_ = 0;
};

}  // namespace df
