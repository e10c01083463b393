#pragma once

#include <memory>
#include <string>

#include "ads/OviaAdresult.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/Component.h"

namespace df {

class VideoAdService;

// The game's one advertising component: sets up both services, keeps one copy
// of itself across scene loads, and turns each show request into a showing or,
// when the advert is not loaded, into a load request.
class AdManager : public Component {
  public:
    static AdManager* Instance() { return instance_; }
    static void SetInstance(AdManager* manager) { instance_ = manager; }

    // Scene values.
    std::string AdmobeAppID;
    std::string BannerId;
    std::string RectangleId;
    std::string InterstitialId;
    std::string SP_InterstitialId;
    std::string AdmobrRewardId;
    std::string oviaAdID;
    AdPosition BanerPosition = AdPosition::Bottom;
    AdPosition RectanglePosition = AdPosition::Center;

    std::unique_ptr<InterstitialAd> myInterstitial;
    std::unique_ptr<InterstitialAd> my_SP_interstitial;
    std::unique_ptr<BannerView> myBanner;
    std::unique_ptr<BannerView> myRectangle;
    RewardBasedVideoAd* myRewardAd = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadBanner();
    void LoadRectangle();
    void LoadInterstitial();
    void LoadInterstitial_SP();
    void LoadReward();
    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    void ShowInterstitial();
    void ShowInterstitial_SP();
    void ShowReward();
    void StartRewardAdEvents();
    void RestartAllAds();

    // Shows the service's default placement when it is ready and nothing of
    // the service is showing; the result is not looked at.
    static void ShowOviaAd(VideoAdService& service);
    void ShowRewardOviaAd();
    void HandleAdResult(OviaAdresult result);

    void VideoAd_OnAdLoaded();
    void VideoAd_OnAdFailedToLoaded();
    void VideoAd_OnAdCompleted();
    void VideoAd_OnAdClosed();

  private:
    void Subscribe();
    void Unsubscribe();

    static inline AdManager* instance_ = nullptr;

    [[maybe_unused]] bool IsRewardFalidpopup = false;  // nothing reads it
    bool duplicate_ = false;
    AdEvent<>::Token loadedToken_ = 0;
    AdEvent<const std::string&>::Token failedToken_ = 0;
    AdEvent<>::Token rewardedToken_ = 0;
    AdEvent<>::Token closedToken_ = 0;
    // Lets a result that arrives after this copy is gone find nobody.
    std::shared_ptr<AdManager*> self_ = std::make_shared<AdManager*>(this);
};

}  // namespace df
