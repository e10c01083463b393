#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdsSdk.h"

namespace df {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId) : AdUnit(sdk, std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    RequestLoad(request);
}

void InterstitialAd::Show() {
    if (!IsLoaded() || !sdk_.BeginShow(this, AdPlayback::Kind::Interstitial)) {
        return;
    }
    loader_.Consume();
    ++showCount_;
}

bool InterstitialAd::isShowing() const {
    return sdk_.showingAd() == this;
}

void InterstitialAd::LoadEnded(bool loaded) {
    if (loaded) {
        OnAdLoaded.Raise();
    } else {
        OnAdFailedToLoad.Raise("No fill");
    }
}

void InterstitialAd::ShowEnded(AdPlayback::Outcome /*outcome*/) {
    OnAdClosed.Raise();
}

}  // namespace df
