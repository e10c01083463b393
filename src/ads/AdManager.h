#pragma once

#include <memory>
#include <string>

#include "ads/AdvertCap.h"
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
// when the advert is not loaded, into a load request. A full-screen advert the
// player did not ask for shows only when the cap allows it.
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
    // How often unasked full-screen adverts may come; one for the whole run.
    AdvertCap cap;

    // Keeps the first copy across scene loads; a later copy destroys itself.
    void Awake() override;
    // Initialises both services and requests every advert once.
    void Start() override;
    // Counts the time of play for the cap.
    void Update() override;
    // Leaves the shared video's events and gives up the instance.
    void OnDestroy() override;

    // Each Load operation (re)requests its advert; called by Start and by the Show operations.
    void LoadBanner();
    void LoadRectangle();
    void LoadInterstitial();
    void LoadInterstitial_SP();
    void LoadReward();
    // Banner and rectangle shown or hidden at their positions; called by the menus and panels.
    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    // The two interstitials show when loaded and the cap allows; one not loaded is requested.
    // Every call logs the try.
    void ShowInterstitial();
    void ShowInterstitial_SP();
    // The SDK's rewarded video, asked for by the player: shown when loaded, else requested.
    void ShowReward();
    /// The level flow tells the cap that a section was cleared (section sequence).
    void SectionCleared() { cap.SectionCleared(); }
    /// A full-screen advert the player asked for came up (a rewarded video): the cap's gap
    /// starts again. Called by the rewarded-video component.
    void AskedAdvertShown() { cap.Shown(); }
    // Marks that a rewarded offer is up; nothing reads the mark.
    void StartRewardAdEvents();
    // Kept for the scenes that call it; restarts nothing.
    void RestartAllAds();

    // Shows the service's default placement when it is ready, nothing of the
    // service is showing and the running ad manager's cap allows; the result is
    // not looked at.
    static void ShowOviaAd(VideoAdService& service);
    // Shows the service's rewarded placement; the result reaches HandleAdResult.
    void ShowRewardOviaAd();
    void HandleAdResult(OviaAdresult result);

    // The shared rewarded video's events; a closed video is reloaded.
    void VideoAd_OnAdLoaded();
    void VideoAd_OnAdFailedToLoaded();
    void VideoAd_OnAdCompleted();
    void VideoAd_OnAdClosed();

  private:
    void ShowOrLoad(FullScreenAd* ad, void (AdManager::*load)(), const char* logLine, bool unasked);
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
