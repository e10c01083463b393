#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdPlayback.h"
#include "platform/ads/AdsMode.h"
#include "platform/ads/HousePromo.h"
#include "platform/math/Vector2.h"

namespace df {

class AdUnit;
class BannerView;
class EngineCore;
class RewardBasedVideoAd;

// The simulated ads SDK of the ad network: banner views, interstitials and
// one shared rewarded video. Loads and showings advance in Update, which the
// engine calls between frames; every event is raised there and never inside
// the call that asked for it.
class AdsSdk {
  public:
    /// `promos`: what the adverts promote; `blockInput`: called when a full-screen advert
    /// goes up, so play takes no input until it is gone.
    AdsSdk(EngineCore& engine, AdsMode mode, std::vector<HousePromo> promos,
           std::function<void()> blockInput);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    void Initialize(const std::string& appId);
    bool initialized() const { return initializeCount_ > 0; }
    const std::string& appId() const { return appId_; }
    int initializeCount() const { return initializeCount_; }

    AdsMode mode() const { return mode_; }
    const std::vector<HousePromo>& housePromos() const { return promos_; }
    RewardBasedVideoAd& rewardBasedVideo() { return *rewarded_; }

    // Advances loads and the advert on screen, which answers this frame's input.
    void Update(float dt, const AdInput& input);

    // An interstitial or the rewarded video covers the screen.
    bool fullScreenShowing() const { return showing_ != nullptr; }
    const AdUnit* showingAd() const { return showing_; }
    const AdPlayback* playback() const { return playback_ ? &*playback_ : nullptr; }
    std::vector<const BannerView*> visibleBanners() const;
    // Where the visible banners and rectangles lie on a screen of that size.
    std::vector<AdRect> BannerAreas(Vector2 screen) const;

    // Which of the game's promotions the next advert carries.
    int NextPromo() { return nextPromo_++; }
    /// The promotion an advert numbered `promo` shows in the active scene: that one, or the
    /// next in the list not hidden there (by its `hiddenIn`); its index in housePromos().
    /// -1 when the game gave no promotions.
    int PromoHere(int promo) const;
    // The overlay that draws the adverts, made on first use.
    void EnsureOverlay();
    void OpenPromotedScene(int promo);

  private:
    friend class AdUnit;
    bool HiddenHere(const HousePromo& promo) const;
    friend class FullScreenAd;

    void Register(AdUnit* unit);
    void Unregister(AdUnit* unit);
    bool Registered(const AdUnit* unit) const;
    // Puts a full-screen advert on screen unless one is already there.
    bool BeginShow(AdUnit* unit, AdPlayback::Kind kind);

    EngineCore& engine_;
    AdsMode mode_;
    std::vector<HousePromo> promos_;
    std::function<void()> blockInput_;
    std::string appId_;
    int initializeCount_ = 0;
    int nextPromo_ = 0;
    std::vector<AdUnit*> units_;
    AdUnit* showing_ = nullptr;
    std::optional<AdPlayback> playback_;
    std::unique_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace df
