#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdsSdk.h"

namespace df {

RewardBasedVideoAd::RewardBasedVideoAd(AdsSdk& sdk) : AdUnit(sdk, "") {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    if (!loader_.loading() && !loader_.loaded()) {
        unitId_ = unitId;
    }
    RequestLoad(request);
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded() || !sdk_.BeginShow(this, AdPlayback::Kind::Video)) {
        return;
    }
    loader_.Consume();
    ++showCount_;
}

bool RewardBasedVideoAd::isShowing() const {
    return sdk_.showingAd() == this;
}

void RewardBasedVideoAd::LoadEnded(bool loaded) {
    if (loaded) {
        OnAdLoaded.Raise();
    } else {
        OnAdFailedToLoad.Raise("No fill");
    }
}

void RewardBasedVideoAd::ShowEnded(AdPlayback::Outcome outcome) {
    if (outcome == AdPlayback::Outcome::Finished) {
        OnAdRewarded.Raise();
    }
    OnAdClosed.Raise();
}

}  // namespace df
