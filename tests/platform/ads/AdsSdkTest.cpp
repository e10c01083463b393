/*
 * Runs the advert SDK inside a small test engine and checks when adverts load, show, close and
 * take input away from play. An advert is asked to load, ends that load in a later frame, is shown
 * once and then reports back through events; the ads mode in the engine config decides how long a
 * load takes and whether it succeeds. Tests push raw input events and step frames, then look both
 * at the advert and at small components that count what play received. In normal mode they step 61
 * frames, just over a second, before relying on a loaded advert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/SceneManager.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// The mode has to be set before the engine is built, so each test passes its config to the
// constructor.
EngineConfig WithAds(const std::string& mode) {
    EngineConfig config;
    config.ads = mode;
    return config;
}

AdRequest Plain() {
    return AdRequest::Builder().Build();
}

// Presses the middle of a rectangle and lets go one frame later, so that press and release are
// each seen in a frame of their own. A tap on {200, 400, 10, 10} lands on 205, 405 and takes two
// frames in all.
void Tap(test::TestEngine& t, const AdRect& r) {
    Vector2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    t.engine().input().Push({InputEvent::Kind::PointerDown, centre, 0, ""});
    t.Step();
    t.engine().input().Push({InputEvent::Kind::PointerUp, centre, 0, ""});
    t.Step();
}

// Counts the events an interstitial raises.
struct Recorder {
    int loaded = 0;
    int failed = 0;
    int closed = 0;
    // The handlers keep this recorder's address, so it must stay in place for as long as the
    // advert can raise events.
    void Watch(InterstitialAd& ad) {
        ad.OnAdLoaded.Subscribe([this] { ++loaded; });
        ad.OnAdFailedToLoad.Subscribe([this](const std::string&) { ++failed; });
        ad.OnAdClosed.Subscribe([this] { ++closed; });
    }
};

// Brackets the frame in which a load ends between two counts, so the tests don't depend on the
// exact frame. With both loads and fails false, the load must still be open at framesAfter.
struct LoadCase {
    const char* mode;
    int framesBefore;  // frames after which the load has not ended yet
    int framesAfter;   // frames after which it must have ended
    bool loads;
    bool fails;
};

class AdsSdkLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdsSdkLoadTest, LoadsEndAsTheModeSays) {
    const LoadCase& c = GetParam();
    test::TestEngine t(WithAds(c.mode));
    t.Load("Empty", [](Scene&) {});
    InterstitialAd ad(t.engine().ads(), "unit");
    Recorder events;
    events.Watch(ad);

    // The outcome is never reported during the call itself, even in instant mode, so callers may
    // subscribe or set state right after asking.
    ad.LoadAd(Plain());
    EXPECT_FALSE(ad.IsLoaded()) << "a load never ends inside the call";
    EXPECT_EQ(events.loaded + events.failed, 0);

    t.Step(c.framesBefore);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_EQ(events.loaded + events.failed, 0);

    // Steps only the difference, so framesAfter counts from the request: 50 frames and then 20
    // more make 70 in normal mode.
    t.Step(c.framesAfter - c.framesBefore);
    EXPECT_EQ(ad.IsLoaded(), c.loads);
    EXPECT_EQ(events.loaded, c.loads ? 1 : 0);
    EXPECT_EQ(events.failed, c.fails ? 1 : 0);
}

// Normal and failing loads both take about a second, instant ends on the next frame, and none
// stays silent for the full 600 frames, raising neither event.
INSTANTIATE_TEST_SUITE_P(Modes, AdsSdkLoadTest,
                         ::testing::Values(LoadCase{"normal", 50, 70, true, false},
                                           LoadCase{"instant", 0, 1, true, false},
                                           LoadCase{"failing", 50, 70, false, true},
                                           LoadCase{"none", 300, 600, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.mode); });

// Records whether an event arrived while a component was inside its update.
class Prober : public Component {
  public:
    bool inside = false;
    // Work to run from inside the next update, the place where an event must not arrive.
    std::function<void()> during;
    void Update() override {
        inside = true;
        if (during) {
            during();
            // Clearing the hook makes it run once. Otherwise the load or the showing would be
            // asked for again on each frame.
            during = nullptr;
        }
        inside = false;
    }
};

TEST(AdsSdkTest, EventsArriveBetweenFramesNeverInsideAComponent) {
    test::TestEngine t(WithAds("instant"));
    Prober* probe = nullptr;
    t.Load("Probe", [&](Scene& s) { probe = s.CreateObject("Probe")->AddComponent<Prober>(); });
    RewardBasedVideoAd& video = t.engine().ads().rewardBasedVideo();
    std::vector<std::string> seen;
    video.OnAdLoaded.Subscribe([&] { seen.push_back(probe->inside ? "inside" : "between"); });
    video.OnAdRewarded.Subscribe([&] { seen.push_back(probe->inside ? "inside" : "between"); });
    video.OnAdClosed.Subscribe([&] { seen.push_back(probe->inside ? "inside" : "between"); });

    probe->during = [&] { video.LoadAd(Plain(), "reward-unit"); };
    // This frame's update makes the request, and nothing may come back before the frame is over.
    // The following step delivers the loaded event.
    t.Step();  // the load is asked for inside the update
    EXPECT_TRUE(seen.empty());
    t.Step();
    ASSERT_EQ(seen.size(), 1u);
    probe->during = [&] { video.Show(); };
    t.Step(2);
    // One entry each for loaded, rewarded and closed. In instant mode the whole showing ends
    // within these two steps, yet both of its events still wait for the gap between frames.
    EXPECT_EQ(seen, (std::vector<std::string>{"between", "between", "between"}));
    EXPECT_EQ(video.unitId(), "reward-unit");
}

TEST(AdsSdkTest, InterstitialBlocksPlayUntilItsCloseButtonIsPressed) {
    test::TestEngine t(WithAds("normal"));
    t.Load("Empty", [](Scene&) {});
    InterstitialAd ad(t.engine().ads(), "unit");
    Recorder events;
    events.Watch(ad);
    // Showing before a load is ignored and is not remembered: the advert below still needs its own
    // Show after loading. Banners differ in this.
    ad.Show();  // not loaded: nothing
    EXPECT_FALSE(ad.isShowing());
    ad.LoadAd(Plain());
    t.Step(61);
    ASSERT_TRUE(ad.IsLoaded());

    ad.Show();
    EXPECT_TRUE(ad.isShowing());
    // Showing uses up the loaded advert, so another showing would need another load.
    EXPECT_FALSE(ad.IsLoaded()) << "one load serves one showing";
    EXPECT_TRUE(t.engine().input().blocked());
    t.Step(30);
    EXPECT_TRUE(ad.isShowing());

    const Vector2 screen = t.engine().screenSize();
    t.engine().input().Push({InputEvent::Kind::PointerDown, {10.0f, 10.0f}, 0, ""});
    t.Step();  // a press outside the close button does nothing
    EXPECT_TRUE(ad.isShowing());

    // The button's place is taken from the same layout code the adverts use, so the test follows
    // any change of layout. Sending just the press shows that the advert closes on the way down,
    // without waiting for the release.
    AdRect close = AdLayout::CloseButton(screen);
    t.engine().input().Push(
        {InputEvent::Kind::PointerDown, {close.x + close.w / 2, close.y + close.h / 2}, 0, ""});
    t.Step();
    EXPECT_FALSE(ad.isShowing());
    EXPECT_EQ(events.closed, 1);
    // Input stays blocked for the rest of the closing frame and is released on the next one.
    // Released at once, the same press would also count as a move in the game.
    EXPECT_TRUE(t.engine().input().blocked()) << "the closing press must not reach play";
    EXPECT_FALSE(t.engine().input().GetMouseButtonDown(0));
    t.Step();
    EXPECT_FALSE(t.engine().input().blocked());
    EXPECT_EQ(ad.loadState(), AdLoader::State::Idle) << "nothing reloads by itself";
}

TEST(AdsSdkTest, AnInterstitialsCallToActionClosesItAndOpensItsScene) {
    for (const char* scene : {"Courses", ""}) {
        SCOPED_TRACE(scene);
        EngineConfig config = WithAds("normal");
        // The promo's seventh value is the scene that its call to action opens.
        config.housePromos = {{"Try", "it", "PLAY", {}, {}, {}, scene, {}}};
        test::TestEngine t(config);
        t.engine().scenes().Add("Courses", [](Scene&) {});
        t.Load("Play", [](Scene&) {});
        InterstitialAd ad(t.engine().ads(), "unit");
        Recorder events;
        events.Watch(ad);
        ad.LoadAd(Plain());
        t.Step(61);
        ad.Show();
        Tap(t, AdLayout::InterstitialAction(t.engine().screenSize()));
        EXPECT_FALSE(ad.isShowing());
        EXPECT_EQ(events.closed, 1);
        // The expected scene is the promo's own if it names one, and otherwise the Play scene that
        // was already loaded.
        EXPECT_EQ(t.scene().name(), *scene ? scene : "Play");
    }
}

// Counts the presses play sees.
class PressCounter : public Component {
  public:
    int presses = 0;
    // Adds one for the frame in which a press begins, so holding the pointer down does not raise
    // the count.
    void Update() override { presses += engine().input().GetMouseButtonDown(0) ? 1 : 0; }
};

TEST(AdsSdkTest, PlayUnderAFullScreenAdvertSeesNoPresses) {
    test::TestEngine t(WithAds("normal"));
    PressCounter* play = nullptr;
    t.Load("Play", [&](Scene& s) { play = s.CreateObject("Play")->AddComponent<PressCounter>(); });
    InterstitialAd ad(t.engine().ads(), "unit");
    ad.LoadAd(Plain());
    t.Step(61);
    ad.Show();
    // The same spot is tapped again after the advert has closed, where it does count, so the zero
    // here comes from the advert and not from the place.
    Tap(t, {200.0f, 400.0f, 10.0f, 10.0f});
    EXPECT_EQ(play->presses, 0);
    Tap(t, AdLayout::CloseButton(t.engine().screenSize()));
    EXPECT_FALSE(ad.isShowing());
    EXPECT_EQ(play->presses, 0) << "the close press stays with the advert";
    Tap(t, {200.0f, 400.0f, 10.0f, 10.0f});
    EXPECT_EQ(play->presses, 1);
}

// Sends the Escape key, which the input reads as back. Down and up go into the same frame, so one
// step delivers the whole press.
void PressBack(test::TestEngine& t) {
    t.engine().input().Push({InputEvent::Kind::KeyDown, {}, 0, "Escape"});
    t.engine().input().Push({InputEvent::Kind::KeyUp, {}, 0, "Escape"});
    t.Step();
}

// Counts the back presses play sees.
class BackCounter : public Component {
  public:
    int presses = 0;
    void Update() override { presses += engine().input().GetBackDown() ? 1 : 0; }
};

TEST(AdsSdkTest, BackClosesAnInterstitialAndThePressStaysWithTheAdvert) {
    test::TestEngine t(WithAds("normal"));
    BackCounter* play = nullptr;
    t.Load("Play", [&](Scene& s) { play = s.CreateObject("Play")->AddComponent<BackCounter>(); });
    InterstitialAd ad(t.engine().ads(), "unit");
    Recorder events;
    events.Watch(ad);
    ad.LoadAd(Plain());
    t.Step(61);
    ad.Show();
    t.Step();
    PressBack(t);
    EXPECT_FALSE(ad.isShowing());
    EXPECT_EQ(events.closed, 1);
    // One more frame passes before the check, so that a press handed on late, after the block is
    // lifted, would be caught too.
    t.Step();
    EXPECT_EQ(play->presses, 0) << "the back press that closed the advert is not play's";
    PressBack(t);
    EXPECT_EQ(play->presses, 1);
}

TEST(AdsSdkTest, BackNeverSkipsARewardedVideoOnlyClosesItsEndCard) {
    test::TestEngine t(WithAds("normal"));
    t.Load("Empty", [](Scene&) {});
    RewardBasedVideoAd& video = t.engine().ads().rewardBasedVideo();
    int rewarded = 0;
    video.OnAdRewarded.Subscribe([&] { ++rewarded; });
    video.LoadAd(Plain(), "unit");
    t.Step(61);
    video.Show();
    // One second into the video, back must be swallowed: the video stays up and no reward is given
    // up by accident.
    t.Step(60);
    PressBack(t);
    EXPECT_TRUE(video.isShowing()) << "the video cannot be closed yet";
    // With the second already played this makes 300 frames, by which time the video is over and
    // its end card is waiting to be closed.
    t.Step(60 * 4);  // on the end card
    ASSERT_TRUE(video.isShowing());
    PressBack(t);
    EXPECT_FALSE(video.isShowing());
    EXPECT_EQ(rewarded, 1) << "watched to the end: closing the end card keeps the reward";
}

TEST(AdsSdkTest, InterstitialClosesItselfAfterFiveSeconds) {
    test::TestEngine t(WithAds("normal"));
    t.Load("Empty", [](Scene&) {});
    InterstitialAd ad(t.engine().ads(), "unit");
    ad.LoadAd(Plain());
    t.Step(61);
    ad.Show();
    // 290 frames are about 4.8 seconds and the next 20 make 310, about 5.2, which puts the
    // automatic close at five seconds with a small margin on either side.
    t.Step(290);
    EXPECT_TRUE(ad.isShowing());
    t.Step(20);
    EXPECT_FALSE(ad.isShowing());
}

TEST(AdsSdkTest, OnlyOneFullScreenAdvertAtATime) {
    test::TestEngine t(WithAds("instant"));
    t.Load("Empty", [](Scene&) {});
    InterstitialAd first(t.engine().ads(), "a");
    InterstitialAd second(t.engine().ads(), "b");
    first.LoadAd(Plain());
    second.LoadAd(Plain());
    t.Step();
    first.Show();
    // The second request is refused, not queued: when the first advert closes, nothing follows it,
    // and the second can still be shown later without a new load.
    second.Show();
    EXPECT_TRUE(first.isShowing());
    EXPECT_FALSE(second.isShowing());
    EXPECT_TRUE(second.IsLoaded()) << "a refused showing keeps its advert";
    // In instant mode a showing is over after one frame.
    t.Step();
    EXPECT_FALSE(first.isShowing());
}

TEST(AdsSdkTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool skip;
        int rewarded;
    };
    // Both ways out raise the closed event once, so closed alone does not mean that a reward is
    // due; code that pays must wait for the rewarded event.
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        test::TestEngine t(WithAds("normal"));
        t.Load("Empty", [](Scene&) {});
        RewardBasedVideoAd& video = t.engine().ads().rewardBasedVideo();
        int rewarded = 0;
        int closed = 0;
        video.OnAdRewarded.Subscribe([&] { ++rewarded; });
        video.OnAdClosed.Subscribe([&] { ++closed; });
        video.LoadAd(Plain(), "unit");
        t.Step(61);
        video.Show();
        ASSERT_TRUE(video.isShowing());
        if (c.skip) {
            Tap(t, AdLayout::SkipButton(t.engine().screenSize()));
        } else {
            // 420 frames cover the video and its end card, which must close by itself without a
            // press.
            t.Step(60 * 7);
        }
        EXPECT_FALSE(video.isShowing()) << "skip=" << c.skip;
        EXPECT_EQ(rewarded, c.rewarded) << "skip=" << c.skip;
        EXPECT_EQ(closed, 1) << "skip=" << c.skip;
    }
}

TEST(AdsSdkTest, BannersShowOnceLoadedAndDrawOnTheKeptOverlay) {
    test::TestEngine t(WithAds("normal"));
    t.Load("Empty", [](Scene&) {});
    AdsSdk& sdk = t.engine().ads();
    BannerView banner(sdk, "banner", AdSize::Banner(), AdPosition::Bottom);
    BannerView rect(sdk, "rect", AdSize::MediumRectangle(), AdPosition::Center);
    banner.LoadAd(Plain());
    rect.LoadAd(Plain());
    // A banner remembers that it was asked to show and appears when its load ends. The other
    // banner loads at the same time but stays hidden until its own Show.
    banner.Show();
    EXPECT_TRUE(sdk.visibleBanners().empty()) << "nothing to show before the load ends";
    t.Step(61);
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_EQ(sdk.visibleBanners()[0], &banner);
    rect.Show();
    banner.Hide();
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_EQ(sdk.visibleBanners()[0], &rect);
    // Destroying is final: the Show that follows must not bring the banner back.
    rect.Destroy();
    rect.Show();
    EXPECT_TRUE(sdk.visibleBanners().empty());

    // The overlay survives a scene load.
    t.Load("Other", [](Scene&) {});
    // The overlay lives in the persistent scene, which is why loading another scene does not
    // remove it.
    Scene& keep = t.engine().scenes().persistentScene();
    GameObject* overlay = keep.Find(AdOverlay::kObjectName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay->GetComponent<AdOverlay>(), nullptr);
    EXPECT_TRUE(overlay->GetComponent<AdOverlay>()->onCanvas());
    // Comparing addresses shows that Ensure hands back the existing overlay and does not build a
    // second one.
    EXPECT_EQ(&AdOverlay::Ensure(t.engine()), overlay->GetComponent<AdOverlay>());
}

// Counts what play sees of the primary pointer and the touches.
class PointerLog : public Component {
  public:
    int downs = 0;
    int ups = 0;
    // Held and touches add up over frames, so even one frame in which a press leaks through leaves
    // a count above zero.
    int held = 0;
    int touches = 0;
    void Update() override {
        const Input& in = engine().input();
        downs += in.GetMouseButtonDown(0) ? 1 : 0;
        ups += in.GetMouseButtonUp(0) ? 1 : 0;
        held += in.GetMouseButton(0) ? 1 : 0;
        touches += in.touchCount();
    }
};

TEST(AdsSdkTest, ABannerTakesThePressesOnItsOwnArea) {
    test::TestEngine t(WithAds("instant"));
    PointerLog* play = nullptr;
    t.Load("Play", [&](Scene& s) { play = s.CreateObject("Play")->AddComponent<PointerLog>(); });
    BannerView banner(t.engine().ads(), "banner", AdSize::Banner(), AdPosition::Bottom);
    banner.LoadAd(Plain());
    banner.Show();
    t.Step(2);
    ASSERT_TRUE(banner.visible());
    AdRect r = AdLayout::Banner(AdSize::Banner(), AdPosition::Bottom, t.engine().screenSize());
    Vector2 on{r.x + r.w / 2, r.y + r.h / 2};
    // Screen y grows downwards, so taking 200 away moves the point up and off the banner.
    Vector2 above{on.x, r.y - 200};
    Input& input = t.engine().input();
    // A press and a touch that begin on the banner, dragged off it and let go.
    input.Push({InputEvent::Kind::PointerDown, on, 0, ""});
    // The touch carries its own id, 3, next to the pointer's 0, so both input paths are tried in
    // the same frames.
    input.Push({InputEvent::Kind::TouchBegin, on, 3, ""});
    t.Step();
    // Where a press begins decides who owns it. Although it is now off the banner, play must see
    // neither the drag nor the release, or it would get the end of a press it never saw begin.
    input.Push({InputEvent::Kind::PointerMove, above, 0, ""});
    input.Push({InputEvent::Kind::TouchMove, above, 3, ""});
    t.Step();
    input.Push({InputEvent::Kind::PointerUp, above, 0, ""});
    input.Push({InputEvent::Kind::TouchEnd, above, 3, ""});
    t.Step();
    // Adding the four counts is enough for the check, since none of them can go down.
    EXPECT_EQ(play->downs + play->ups + play->held + play->touches, 0);
    // Off the banner, play has it.
    Tap(t, {above.x, above.y, 1, 1});
    EXPECT_EQ(play->downs, 1);
    banner.Hide();
    t.Step();
    // The very spot that was swallowed before now reaches play, which takes the count from 1 to 2.
    Tap(t, {on.x, on.y, 1, 1});
    EXPECT_EQ(play->downs, 2) << "a hidden banner takes nothing";
}

TEST(AdsSdkTest, BannerRectanglesFollowTheirPosition) {
    const Vector2 screen{540.0f, 960.0f};
    AdRect bottom = AdLayout::Banner(AdSize::Banner(), AdPosition::Bottom, screen);
    // A 320 wide banner centred on 540 starts at (540 - 320) / 2 = 110, and its height of 50 puts
    // the top at 960 - 50 = 910.
    EXPECT_FLOAT_EQ(bottom.x, 110.0f);
    EXPECT_FLOAT_EQ(bottom.y, 910.0f);
    EXPECT_FLOAT_EQ(bottom.w, 320.0f);
    AdRect centre = AdLayout::Banner(AdSize::MediumRectangle(), AdPosition::Center, screen);
    // The medium rectangle is 300 by 250, which gives (540 - 300) / 2 = 120 and (960 - 250) / 2 =
    // 355.
    EXPECT_FLOAT_EQ(centre.x, 120.0f);
    EXPECT_FLOAT_EQ(centre.y, 355.0f);
    AdRect topRight = AdLayout::Banner(AdSize::Banner(), AdPosition::TopRight, screen);
    // Aligned to the right edge: 540 - 320 = 220.
    EXPECT_FLOAT_EQ(topRight.x, 220.0f);
    EXPECT_FLOAT_EQ(topRight.y, 0.0f);
    // A wider screen scales the advert with it.
    AdRect wide = AdLayout::Banner(AdSize::Banner(), AdPosition::Top, {1080.0f, 1920.0f});
    // 1080 is twice the 540 of the other cases, so the 320 by 50 banner doubles to 640 by 100.
    EXPECT_FLOAT_EQ(wide.w, 640.0f);
    EXPECT_FLOAT_EQ(wide.h, 100.0f);
}

TEST(AdsSdkTest, AnAdvertDestroyedMidLoadOrMidShowIsNeverCalled) {
    test::TestEngine t(WithAds("normal"));
    t.Load("Empty", [](Scene&) {});
    auto loading = std::make_unique<InterstitialAd>(t.engine().ads(), "a");
    int calls = 0;
    loading->OnAdLoaded.Subscribe([&] { ++calls; });
    loading->LoadAd(Plain());
    // Destroyed with its load still open. The 61 frames below run past the point where that load
    // would have ended, so a callback kept by the SDK would fire on a dead object.
    loading.reset();
    auto showing = std::make_unique<InterstitialAd>(t.engine().ads(), "b");
    showing->LoadAd(Plain());
    t.Step(61);
    showing->OnAdClosed.Subscribe([&] { ++calls; });
    showing->Show();
    // Destroying an advert on screen has to end the showing at once and silently: the full-screen
    // state is given up, but the closed event is not raised.
    showing.reset();
    EXPECT_FALSE(t.engine().ads().fullScreenShowing());
    // 400 frames outlast the five-second automatic close, so a timer left running for the
    // destroyed advert would show up. The input block must be gone as well, or play would stay
    // locked.
    t.Step(400);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.engine().input().blocked());
}

TEST(AdsSdkTest, InitialiseIsCounted) {
    test::TestEngine t;
    AdsSdk& sdk = t.engine().ads();
    // Building the engine does not initialise the SDK; that takes an explicit call with the app
    // id.
    EXPECT_FALSE(sdk.initialized());
    sdk.Initialize("app-1");
    EXPECT_TRUE(sdk.initialized());
    EXPECT_EQ(sdk.appId(), "app-1");
    EXPECT_EQ(sdk.initializeCount(), 1);
    // A request built with no options set must report itself as plain, which the load tests above
    // rely on.
    EXPECT_TRUE(Plain().plain());
}

}  // namespace
}  // namespace df
