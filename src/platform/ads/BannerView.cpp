/*
 * Keeps a banner's shown and destroyed flags beside its load state. Being on screen needs both a
 * finished load and Show, so LoadAd and Show may come in either order.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSdk.h"

namespace df {

BannerView::BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(sdk, std::move(unitId)), size_(size), position_(position), promo_(sdk.NextPromo()) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (!destroyed_) {
        RequestLoad(request);
    }
}

void BannerView::Show() {
    if (destroyed_) {
        return;
    }
    shown_ = true;
    sdk_.EnsureOverlay();
}

void BannerView::Hide() {
    shown_ = false;
}

void BannerView::Destroy() {
    destroyed_ = true;
    shown_ = false;
}

void BannerView::LoadEnded(bool loaded) {
    // Destroy leaves the banner registered until its destructor runs, so a load begun earlier can
    // still end here; it then raises no event.
    if (destroyed_) {
        return;
    }
    if (loaded) {
        OnAdLoaded.Raise();
    } else {
        OnAdFailedToLoad.Raise("No fill");
    }
}

}  // namespace df
