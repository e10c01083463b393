/*
 * Sets up both advert services, creates the banner, rectangle and interstitials, and requests
 * their first adverts. Interstitials and the shared rewarded video are then shown through
 * ShowOrLoad, which shows, holds back or requests. Update feeds play time to the cap, and a
 * showing there restarts its gap. Events of the shared video come back through the handlers
 * Subscribe registers, so Start must set myRewardAd first and OnDestroy must remove them.
 */
#include "ads/AdManager.h"

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace df {

namespace {
AdRequest PlainRequest() {
    return AdRequest::Builder().Build();
}

// Before the second creation step there is no advert to load yet.
void RequestInterstitial(InterstitialAd* ad) {
    if (ad) {
        ad->LoadAd(PlainRequest());
    }
}
}  // namespace

void AdManager::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    // A reloaded start-up scene brings another copy: the first one keeps serving.
    if (scene().CountComponents<AdManager>() >= 2) {
        // Raised before the destruction because Start and Update test it: a second copy must not
        // take over the instance or subscribe to the shared video.
        duplicate_ = true;
        scene().DestroyImmediate(gameObject());
    }
}

void AdManager::Start() {
    if (duplicate_) {
        return;
    }
    AdsSdk& sdk = engine().ads();
    sdk.Initialize(AdmobeAppID);
    engine().videoAds().Initialize(oviaAdID, false);
    SetInstance(this);
    myInterstitial = std::make_unique<InterstitialAd>(sdk, InterstitialId);
    my_SP_interstitial = std::make_unique<InterstitialAd>(sdk, SP_InterstitialId);
    // A plain pointer, since the SDK keeps this video; it may already be loaded, hence the check
    // before requesting one below.
    myRewardAd = &sdk.rewardBasedVideo();
    LoadBanner();
    LoadRectangle();
    LoadInterstitial();
    LoadInterstitial_SP();
    if (!myRewardAd->IsLoaded()) {
        LoadReward();
    }
    Subscribe();
}

void AdManager::Update() {
    if (!duplicate_) {
        cap.Play(engine().time().deltaTime());
    }
}

void AdManager::OnDestroy() {
    // Harmless for a duplicate: its Start returned early, so myRewardAd is still null and there
    // are no handlers to remove.
    Unsubscribe();
    *self_ = nullptr;
    // A duplicate going away must not clear the pointer to the copy that still serves.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void AdManager::Subscribe() {
    loadedToken_ = myRewardAd->OnAdLoaded.Subscribe([this] { VideoAd_OnAdLoaded(); });
    failedToken_ = myRewardAd->OnAdFailedToLoad.Subscribe(
        [this](const std::string&) { VideoAd_OnAdFailedToLoaded(); });
    rewardedToken_ = myRewardAd->OnAdRewarded.Subscribe([this] { VideoAd_OnAdCompleted(); });
    closedToken_ = myRewardAd->OnAdClosed.Subscribe([this] { VideoAd_OnAdClosed(); });
}

// The shared video outlives this component; leave its events so it never calls a gone copy.
void AdManager::Unsubscribe() {
    if (!myRewardAd) {
        return;
    }
    myRewardAd->OnAdLoaded.Unsubscribe(loadedToken_);
    myRewardAd->OnAdFailedToLoad.Unsubscribe(failedToken_);
    myRewardAd->OnAdRewarded.Unsubscribe(rewardedToken_);
    myRewardAd->OnAdClosed.Unsubscribe(closedToken_);
}

void AdManager::LoadBanner() {
    myBanner =
        std::make_unique<BannerView>(engine().ads(), BannerId, AdSize::Banner(), BanerPosition);
    myBanner->LoadAd(PlainRequest());
}

void AdManager::LoadRectangle() {
    myRectangle = std::make_unique<BannerView>(engine().ads(), RectangleId,
                                               AdSize::MediumRectangle(), RectanglePosition);
    myRectangle->LoadAd(PlainRequest());
}

void AdManager::LoadInterstitial() {
    RequestInterstitial(myInterstitial.get());
}

void AdManager::LoadInterstitial_SP() {
    RequestInterstitial(my_SP_interstitial.get());
}

void AdManager::LoadReward() {
    if (!myRewardAd) {
        return;
    }
    myRewardAd->LoadAd(PlainRequest(), AdmobrRewardId);
}

void AdManager::ShowBanner() {
    if (myBanner) {
        myBanner->Show();
    }
}

void AdManager::HideBanner() {
    if (myBanner) {
        myBanner->Hide();
    }
}

void AdManager::ShowRectangle() {
    if (myRectangle) {
        myRectangle->Show();
    }
}

void AdManager::HideRectangle() {
    if (myRectangle) {
        myRectangle->Hide();
    }
}

// A held advert stays loaded for the next call point the cap allows.
void AdManager::ShowOrLoad(FullScreenAd* ad, void (AdManager::*load)(), const char* logLine,
                           bool unasked) {
    // Three outcomes: not loaded requests the advert, loaded and permitted shows it, loaded but
    // capped does neither. With 119 seconds since the last showing an interstitial is held back,
    // while the rewarded video, passed with unasked false, still shows. That showing also sets the
    // gap back to zero, so interstitials wait another 120 seconds.
    if (!ad || !ad->IsLoaded()) {
        (this->*load)();
    } else if (!unasked || cap.Allows()) {
        ad->Show();
        cap.Shown();
    }
    engine().log().Write(logLine);
}

void AdManager::ShowInterstitial() {
    ShowOrLoad(myInterstitial.get(), &AdManager::LoadInterstitial, "intertetial", true);
}

void AdManager::ShowInterstitial_SP() {
    ShowOrLoad(my_SP_interstitial.get(), &AdManager::LoadInterstitial_SP, "SP_intertetial", true);
}

void AdManager::ShowReward() {
    ShowOrLoad(myRewardAd, &AdManager::LoadReward, "Reward", false);
}

void AdManager::StartRewardAdEvents() {
    IsRewardFalidpopup = true;
}

void AdManager::RestartAllAds() {}

void AdManager::ShowOviaAd(VideoAdService& service) {
    AdManager* running = Instance();
    // With no running manager there is no cap to ask, so only the service's own state decides.
    if (running && !running->cap.Allows()) {
        return;
    }
    if (service.IsReady() && !service.isShowing()) {
        service.Show();
        if (running) {
            running->cap.Shown();
        }
    }
}

void AdManager::ShowRewardOviaAd() {
    VideoAdService& service = engine().videoAds();
    if (!service.IsReady() || service.isShowing()) {
        return;
    }
    // The callback holds a weak pointer to the self_ cell, not to this component. The lock fails
    // once the component is freed; the inner check covers one that OnDestroy has run on but that
    // still exists.
    service.Show("rewardedVideo", [self = std::weak_ptr<AdManager*>(self_)](OviaAdresult result) {
        if (auto alive = self.lock(); alive && *alive) {
            (*alive)->HandleAdResult(result);
        }
    });
}

void AdManager::HandleAdResult(OviaAdresult /*result*/) {}

void AdManager::VideoAd_OnAdLoaded() {}

void AdManager::VideoAd_OnAdFailedToLoaded() {}

void AdManager::VideoAd_OnAdCompleted() {}

void AdManager::VideoAd_OnAdClosed() {
    // The pointer needs no null check: this handler is subscribed only after Start has set it.
    // Reloading here readies the next video before the player asks.
    if (!myRewardAd->IsLoaded()) {
        LoadReward();
    }
}

}  // namespace df
