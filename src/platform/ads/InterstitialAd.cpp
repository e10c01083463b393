/*
 * Fixes the playback kind to interstitial and makes load requests public; showing and events come
 * from the base.
 */
#include "platform/ads/InterstitialAd.h"

namespace df {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId)
    : FullScreenAd(sdk, std::move(unitId), AdPlayback::Kind::Interstitial) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    RequestLoad(request);
}

}  // namespace df
