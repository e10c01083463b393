/*
 * Runs an AdManager inside a test engine and checks what it does to the two advert services: the
 * loads it starts, what it shows and hides, the log lines it writes and the cap on unasked
 * full-screen adverts. Start picks an advert mode, loads a scene holding the manager and steps
 * until the ad units exist; the tests then step frames so that loads finish and shown adverts
 * close. In these tests "normal" loads are done after 70 steps, "instant" ones after a single
 * step, and "failing" ones end as failed. TearDown destroys the engine and expects the shared
 * instance to be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/VideoAdService.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// The start-up scene's advertising object, with the values a scene gives it.
AdManager* AddManager(Scene& s, const std::string& appId = "app-1") {
    // Each unit gets an id of its own, so a comparison of ids notices two that were swapped. The
    // app id is a parameter so that a second manager can be told from the first.
    auto* m = s.CreateObject("AdManager")->AddComponent<AdManager>();
    m->AdmobeAppID = appId;
    m->BannerId = "banner-unit";
    m->RectangleId = "rect-unit";
    m->InterstitialId = "inter-unit";
    m->SP_InterstitialId = "sp-inter-unit";
    m->AdmobrRewardId = "reward-unit";
    m->oviaAdID = "ovia-game";
    m->BanerPosition = AdPosition::Top;
    m->RectanglePosition = AdPosition::Center;
    return m;
}

class AdManagerTest : public ::testing::Test {
  protected:
    // The mode must be in the config before the engine is built from it. The manager pointer is
    // only borrowed: the scene's object holds the component, so the pointer is dead once the
    // engine is reset.
    void Start(const std::string& mode) {
        EngineConfig config;
        config.ads = mode;
        t = std::make_unique<test::TestEngine>(config);
        t->Load("Startup", [this](Scene& s) { manager = AddManager(s); });
        t->Step();  // second creation step
    }
    void TearDown() override {
        // The engine has to go first, since destroying it is what takes the manager down and
        // empties the shared instance.
        t.reset();
        EXPECT_EQ(AdManager::Instance(), nullptr) << "a gone manager must not stay shared";
    }
    Log& log() { return t->engine().log(); }
    AdsSdk& sdk() { return t->engine().ads(); }
    VideoAdService& video() { return t->engine().videoAds(); }

    std::unique_ptr<test::TestEngine> t;
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, SecondStepSetsUpBothServicesAndStartsEveryLoad) {
    Start("normal");
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(sdk().appId(), "app-1");
    EXPECT_EQ(video().gameId(), "ovia-game");
    EXPECT_FALSE(video().testMode());

    // An assert, because the lines below dereference both pointers and the test must stop here if
    // either is null.
    ASSERT_TRUE(manager->myBanner && manager->myRectangle);
    EXPECT_EQ(manager->myBanner->size(), AdSize::Banner());
    EXPECT_EQ(manager->myBanner->position(), AdPosition::Top);
    EXPECT_EQ(manager->myBanner->unitId(), "banner-unit");
    EXPECT_EQ(manager->myRectangle->size(), AdSize::MediumRectangle());
    EXPECT_EQ(manager->myRectangle->position(), AdPosition::Center);
    EXPECT_EQ(manager->myInterstitial->unitId(), "inter-unit");
    EXPECT_EQ(manager->my_SP_interstitial->unitId(), "sp-inter-unit");
    // The rewarded video is the service's own shared unit, compared by address; the manager points
    // at it instead of making one.
    EXPECT_EQ(manager->myRewardAd, &sdk().rewardBasedVideo());
    EXPECT_EQ(manager->myRewardAd->unitId(), "reward-unit");
    // The casts give the braced list a single element type, which the loop needs. One request each
    // and a state still at Loading show that Start began the loads without waiting for them.
    for (const AdUnit* unit : {static_cast<const AdUnit*>(manager->myBanner.get()),
                               static_cast<const AdUnit*>(manager->myRectangle.get()),
                               static_cast<const AdUnit*>(manager->myInterstitial.get()),
                               static_cast<const AdUnit*>(manager->my_SP_interstitial.get()),
                               static_cast<const AdUnit*>(manager->myRewardAd)}) {
        EXPECT_EQ(unit->loadRequests(), 1) << unit->unitId();
        EXPECT_EQ(unit->loadState(), AdLoader::State::Loading) << unit->unitId();
    }
    EXPECT_TRUE(log().Lines().empty()) << "setting up writes nothing to the log";
}

TEST_F(AdManagerTest, AReloadedStartupSceneKeepsTheFirstManager) {
    Start("normal");
    BannerView* banner = manager->myBanner.get();
    // Lets the first manager's loads finish, so that the IsLoaded check at the end speaks of
    // adverts fetched before the second scene came.
    t->Step(70);
    AdManager* second = nullptr;
    t->Load("Startup2", [&](Scene& s) { second = AddManager(s, "app-2"); });
    t->Step(3);

    // The first manager lives in the persistent scene, which is why it outlasts the load of
    // Startup2. The second one carries "app-2", so an app id still at "app-1" shows that it never
    // set up the service.
    Scene& keep = t->engine().scenes().persistentScene();
    EXPECT_EQ(keep.CountComponents<AdManager>(), 1u);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(sdk().initializeCount(), 1);
    EXPECT_EQ(video().initializeCount(), 1);
    EXPECT_EQ(sdk().appId(), "app-1");
    EXPECT_EQ(manager->myBanner.get(), banner) << "banners are made once";
    EXPECT_TRUE(manager->myInterstitial->IsLoaded()) << "the first copy keeps serving";
    // Looking the name up from the new scene leads to the persistent object, so no second
    // AdManager object is found ahead of it.
    EXPECT_EQ(t->scene().Find("AdManager"), keep.Find("AdManager"));
}

TEST_F(AdManagerTest, AManagerDestroyedLaterLeavesTheSharedInstanceEmpty) {
    Start("instant");
    t->Step();
    t->engine().scenes().persistentScene().DestroyImmediate(manager->gameObject());
    EXPECT_EQ(AdManager::Instance(), nullptr);
    // The shared video no longer calls the gone manager.
    sdk().rewardBasedVideo().Show();
    // Enough steps for an instant advert to show and close, which is when a handler left behind by
    // the manager would run.
    t->Step(3);
}

// One row for each kind of request: how to ask for it, the log line it must write, and the unit it
// must act on. The lambdas capture nothing, so they convert to plain function pointers and take
// the manager as an argument.
struct ShowCase {
    const char* name;
    void (*show)(AdManager&);
    const char* line;
    const AdUnit* (*unit)(const AdManager&);
};

const ShowCase kShows[] = {
    {"Interstitial", [](AdManager& m) { m.ShowInterstitial(); }, "intertetial",
     [](const AdManager& m) -> const AdUnit* { return m.myInterstitial.get(); }},
    {"StartupInterstitial", [](AdManager& m) { m.ShowInterstitial_SP(); }, "SP_intertetial",
     [](const AdManager& m) -> const AdUnit* { return m.my_SP_interstitial.get(); }},
    {"Reward", [](AdManager& m) { m.ShowReward(); }, "Reward",
     [](const AdManager& m) -> const AdUnit* { return m.myRewardAd; }},
};

class AdManagerShowTest : public AdManagerTest, public ::testing::WithParamInterface<ShowCase> {};

// No section is cleared here, so a request made while the cap has yet to open still starts a load.
// The count of 2 is the load at start-up plus this one.
TEST_P(AdManagerShowTest, NotLoadedStartsALoadShowsNothingAndStillLogs) {
    Start("failing");
    t->Step(70);  // every load failed
    const AdUnit* unit = GetParam().unit(*manager);
    ASSERT_EQ(unit->loadState(), AdLoader::State::Failed);

    GetParam().show(*manager);

    EXPECT_EQ(unit->loadState(), AdLoader::State::Loading);
    EXPECT_EQ(unit->loadRequests(), 2);
    EXPECT_FALSE(sdk().fullScreenShowing());
    EXPECT_EQ(log().Count(GetParam().line), 1u);
}

TEST_P(AdManagerShowTest, LoadedShowsItAndLogs) {
    Start("normal");
    manager->SectionCleared();  // the cap lets the first one through
    t->Step(70);
    const AdUnit* unit = GetParam().unit(*manager);
    ASSERT_EQ(unit->loadState(), AdLoader::State::Loaded);

    GetParam().show(*manager);

    EXPECT_EQ(sdk().showingAd(), unit);
    EXPECT_TRUE(t->engine().input().blocked());
    EXPECT_EQ(log().Count(GetParam().line), 1u);
    // One line in total, so loading and showing add nothing to the log beyond the request's own
    // line.
    EXPECT_EQ(log().Lines().size(), 1u);
}

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Requests, AdManagerShowTest, ::testing::ValuesIn(kShows),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(AdManagerTest, AShownInterstitialIsReloadedOnlyByTheNextRequest) {
    Start("instant");
    manager->SectionCleared();
    t->Step();
    manager->ShowInterstitial();
    t->Step(3);  // shown and closed
    EXPECT_EQ(manager->myInterstitial->showCount(), 1);
    EXPECT_EQ(manager->myInterstitial->loadState(), AdLoader::State::Idle);

    // A level change asks twice in a row: the first finds nothing and loads.
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    // Three loads: one at start-up and one for each of the two requests, as no frame passes
    // between them and the second still finds nothing loaded. The three log lines are the request
    // that showed the advert and these two.
    EXPECT_EQ(manager->myInterstitial->loadRequests(), 3);
    EXPECT_EQ(log().Count("intertetial"), 3u);
    t->Step();
    // Credits a full gap of play at once; without it the advert shown earlier in the test would
    // still hold this one back.
    manager->cap.Play(AdvertCap::kGap);
    manager->ShowInterstitial();
    EXPECT_TRUE(manager->myInterstitial->isShowing());
}

// The cap decides at every call point: nothing before the first cleared section, then at
// most one in every two minutes of play; time standing still while paused does not count.
TEST_F(AdManagerTest, UnaskedFullScreenAdvertsWaitForAClearAndTwoMinutesOfPlay) {
    Start("instant");
    t->Step();
    manager->ShowInterstitial();
    manager->ShowInterstitial_SP();
    // This call is given only the service, not a manager, yet the same cap holds it.
    AdManager::ShowOviaAd(video());
    EXPECT_FALSE(sdk().fullScreenShowing()) << "no clear yet";
    EXPECT_FALSE(video().isShowing());
    // Two interstitial requests were made but the count is 1, because the start-up one logs
    // "SP_intertetial" and Count does not take that for a match.
    EXPECT_EQ(log().Count("intertetial"), 1u) << "the call point is still logged";

    manager->SectionCleared();
    manager->ShowInterstitial();
    EXPECT_TRUE(manager->myInterstitial->isShowing());
    t->Step(3);
    manager->ShowInterstitial_SP();
    AdManager::ShowOviaAd(video());
    EXPECT_FALSE(sdk().fullScreenShowing()) << "within two minutes of the last";
    EXPECT_FALSE(video().isShowing());

    t->engine().time().SetTimeScale(0.0f);
    // A whole gap's worth of frames at 60 a second, with the time scale at 0 so that none of them
    // counts as play.
    t->Step(static_cast<int>(AdvertCap::kGap * 60));
    AdManager::ShowOviaAd(video());
    EXPECT_FALSE(video().isShowing()) << "a paused game is not play";
    t->engine().time().SetTimeScale(1.0f);
    // With a gap of two minutes, 7200 frames: the 3 steps after the interstitial and these 7190
    // make at most 7193, so the advert is held. The 12 steps further on carry the count past 7200.
    t->Step(static_cast<int>(AdvertCap::kGap * 60) - 10);
    AdManager::ShowOviaAd(video());
    EXPECT_FALSE(video().isShowing()) << "a few frames short of two minutes";
    t->Step(12);
    AdManager::ShowOviaAd(video());
    EXPECT_TRUE(video().isShowing());
    manager->ShowInterstitial();
    EXPECT_FALSE(sdk().fullScreenShowing()) << "the service's advert started the gap again";
}

TEST_F(AdManagerTest, TheRewardedVideoTheyAskForIsNeverHeld) {
    Start("instant");
    t->Step();
    manager->ShowReward();
    EXPECT_TRUE(sdk().fullScreenShowing()) << "asked for: no clear needed";
}

TEST_F(AdManagerTest, BannerAndRectangleShowAndHide) {
    Start("normal");
    t->Step(70);
    manager->ShowBanner();
    manager->ShowRectangle();
    EXPECT_EQ(sdk().visibleBanners().size(), 2u);
    manager->HideRectangle();
    // Asserted before the element is read, since indexing an empty list is undefined.
    ASSERT_EQ(sdk().visibleBanners().size(), 1u);
    EXPECT_EQ(sdk().visibleBanners()[0], manager->myBanner.get());
    manager->HideBanner();
    EXPECT_TRUE(sdk().visibleBanners().empty());
}

// The exit panel asks: the service's advert if it is ready, else an interstitial.
TEST_F(AdManagerTest, ServiceAdvertShowsOnlyWhenReadyAndNothingShows) {
    Start("normal");
    // Opens the cap first, so the refusal on the next line can only come from the advert not being
    // ready.
    manager->SectionCleared();
    AdManager::ShowOviaAd(video());  // not ready yet
    EXPECT_FALSE(video().isShowing());
    t->Step(70);
    ASSERT_TRUE(video().IsReady());

    AdManager::ShowOviaAd(video());
    EXPECT_TRUE(video().isShowing());
    EXPECT_EQ(video().showingPlacement(), VideoAdService::kDefaultPlacement);
    EXPECT_FALSE(sdk().fullScreenShowing()) << "no interstitial on top of it";
    AdManager::ShowOviaAd(video());
    EXPECT_EQ(video().showCount(), 1);
    // Unlike the Show methods of the manager, this path writes no line, whether the advert shows
    // or not.
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(AdManagerTest, RewardedServiceVideoUsesItsOwnPlacement) {
    Start("instant");
    // No section is cleared in this test: the player asks for this video, so the cap does not
    // apply and only readiness matters.
    manager->ShowRewardOviaAd();  // not ready: nothing
    EXPECT_FALSE(video().isShowing());
    t->Step();
    manager->ShowRewardOviaAd();
    EXPECT_EQ(video().showingPlacement(), "rewardedVideo");
    t->Step();  // the result goes to HandleAdResult, which ignores it
    EXPECT_FALSE(video().isShowing());
}

TEST_F(AdManagerTest, ClosedRewardedVideoReloadsOnlyWhenNotLoaded) {
    Start("normal");
    t->Step(70);
    RewardBasedVideoAd& reward = *manager->myRewardAd;
    ASSERT_TRUE(reward.IsLoaded());
    // Calls the close handler directly while an advert is loaded, to reach the branch that leaves
    // the loaded one alone. The real close below takes the other branch, since a shown advert is
    // used up.
    manager->VideoAd_OnAdClosed();
    EXPECT_EQ(reward.loadRequests(), 1) << "loaded: no new load";

    reward.Show();
    // The tap goes to the middle of the button, worked out from the screen size, so the test holds
    // for whatever size the engine uses.
    AdRect skip = AdLayout::SkipButton(t->engine().screenSize());
    t->engine().input().Push(
        {InputEvent::Kind::PointerDown, {skip.x + skip.w / 2, skip.y + skip.h / 2}, 0, ""});
    t->Step();  // closed through the event
    EXPECT_EQ(reward.loadRequests(), 2);
    EXPECT_EQ(reward.loadState(), AdLoader::State::Loading);
    EXPECT_EQ(reward.unitId(), "reward-unit");
}

// Start is not used because it steps the engine. Here the calls come before the ad units are made,
// so each must cope with a missing unit, and the interstitial request must still log.
TEST_F(AdManagerTest, StartupRequestsBeforeTheSecondStepDoNotCrash) {
    EngineConfig config;
    t = std::make_unique<test::TestEngine>(config);
    t->Load("Startup", [this](Scene& s) { manager = AddManager(s); });
    manager->ShowBanner();
    manager->HideRectangle();
    manager->ShowInterstitial();
    EXPECT_EQ(log().Count("intertetial"), 1u);
}

}  // namespace
}  // namespace df
