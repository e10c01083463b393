/*
 * Adds a reward event and a unit identifier chosen at load time to the full-screen advert.
 */
#include "platform/ads/RewardBasedVideoAd.h"

namespace df {

RewardBasedVideoAd::RewardBasedVideoAd(AdsSdk& sdk)
    : FullScreenAd(sdk, "", AdPlayback::Kind::Video) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    // A load that is running or waiting to be shown keeps the identifier it was requested with.
    if (!loader_.loading() && !loader_.loaded()) {
        unitId_ = unitId;
    }
    RequestLoad(request);
}

void RewardBasedVideoAd::ShowEnded(AdPlayback::Outcome outcome) {
    if (outcome == AdPlayback::Outcome::Finished) {
        OnAdRewarded.Raise();
    }
    FullScreenAd::ShowEnded(outcome);
}

}  // namespace df
