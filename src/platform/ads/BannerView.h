#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/AdUnit.h"

namespace df {

// A banner or medium rectangle of the ads SDK at a fixed screen position.
// It is drawn once it has loaded and while it is shown.
class BannerView : public AdUnit {
  public:
    BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Leaves the screen for good; later calls do nothing.
    void Destroy();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool shown() const { return shown_; }
    bool destroyed() const { return destroyed_; }
    bool IsLoaded() const { return loader_.loaded(); }
    // Loaded, shown and not destroyed: on screen.
    bool visible() const { return shown_ && !destroyed_ && loader_.loaded(); }
    int promo() const { return promo_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;

  private:
    void LoadEnded(bool loaded) override;

    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
    bool destroyed_ = false;
    int promo_ = 0;
};

}  // namespace df
