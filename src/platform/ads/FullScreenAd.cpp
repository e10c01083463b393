/*
 * Shows a loaded advert over the whole screen through the SDK, and turns the ends of loads and
 * showings into events.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdsSdk.h"

namespace df {

FullScreenAd::FullScreenAd(AdsSdk& sdk, std::string unitId, AdPlayback::Kind kind)
    : AdUnit(sdk, std::move(unitId)), kind_(kind) {}

void FullScreenAd::Show() {
    if (!IsLoaded() || !sdk_.BeginShow(this, kind_)) {
        return;
    }
    // The load is spent only once the SDK has accepted the showing, so a refused Show leaves the
    // advert loaded.
    loader_.Consume();
    ++showCount_;
}

bool FullScreenAd::isShowing() const {
    return sdk_.showingAd() == this;
}

void FullScreenAd::LoadEnded(bool loaded) {
    if (loaded) {
        OnAdLoaded.Raise();
    } else {
        OnAdFailedToLoad.Raise("No fill");
    }
}

void FullScreenAd::ShowEnded(AdPlayback::Outcome /*outcome*/) {
    OnAdClosed.Raise();
}

}  // namespace df
