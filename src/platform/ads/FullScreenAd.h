#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdUnit.h"

namespace df {

// An advert of the ads SDK that covers the screen when shown: one load serves
// one showing, and events arrive between frames.
class FullScreenAd : public AdUnit {
  public:
    FullScreenAd(AdsSdk& sdk, std::string unitId, AdPlayback::Kind kind);

    bool IsLoaded() const { return loader_.loaded(); }
    // Shows a loaded advert; does nothing when it is not loaded or another
    // full-screen advert is on screen.
    void Show();
    bool isShowing() const;
    int showCount() const { return showCount_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdClosed;

  protected:
    void LoadEnded(bool loaded) override;
    void ShowEnded(AdPlayback::Outcome outcome) override;

  private:
    AdPlayback::Kind kind_;
    int showCount_ = 0;
};

}  // namespace df
