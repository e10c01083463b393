#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/VideoAdService.h"
#include "platform/ui/RectTransform.h"
#include "progress/LoadingBar.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "progress/dontDestory.h"
#include "progress/load.h"

namespace df {
namespace {

class StartupTest : public test::MenuFixture {};

// The positions are a contract: scenes are loaded by number, as in LoadNow(1) for the menu, so a
// reordered list would open the wrong scene.
TEST_F(StartupTest, TheBuildListStartsWithStartupThenMainMenuThenGame) {
    Boot();
    SceneManager& scenes = engine().scenes();
    ASSERT_GE(scenes.SceneCount(), 4);
    EXPECT_EQ(scenes.NameOf(0), "Startup");
    EXPECT_EQ(scenes.NameOf(1), "MainMenu");
    EXPECT_EQ(scenes.NameOf(2), "Game");
    EXPECT_EQ(scenes.NameOf(3), "Sandbox");
}

TEST_F(StartupTest, AdvertsAtSixSecondsAndTheMainMenuAtEight) {
    Launch();
    AdManager& manager = ads();
    EXPECT_EQ(engine().ads().appId(), manager.AdmobeAppID);
    EXPECT_FALSE(manager.AdmobeAppID.empty());
    ASSERT_TRUE(manager.my_SP_interstitial && manager.myBanner);

    RunFor(5.9);
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 0u);
    EXPECT_FALSE(manager.myBanner->shown());
    EXPECT_EQ(manager.my_SP_interstitial->showCount(), 0);

    RunFor(0.2);  // past 6 s
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 1u);
    EXPECT_EQ(manager.my_SP_interstitial->showCount(), 0)
        << "loaded, but held: nothing is shown before the player has cleared a section";
    EXPECT_TRUE(manager.myBanner->shown());
    EXPECT_EQ(engine().log().Count("intertetial"), 0u) << "not the in-game interstitial";

    RunFor(1.7);  // 7.9 s
    EXPECT_EQ(scene().name(), "Startup");
    RunFor(0.2);
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 1u) << "each delayed call runs once";
    EXPECT_NE(Find<MainMenuManager>(), nullptr);
}

TEST_F(StartupTest, AnInterstitialNotLoadedAtSixSecondsIsRequestedAgainAndNotShown) {
    Launch("failing");
    RunFor(6.1);
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 1u);
    EXPECT_EQ(ads().my_SP_interstitial->showCount(), 0);
    // One request comes from setting up the adverts and the second from the six-second call, which
    // finds nothing loaded and asks again without showing.
    EXPECT_EQ(ads().my_SP_interstitial->loadRequests(), 2);
    EXPECT_FALSE(engine().ads().fullScreenShowing());
}

TEST_F(StartupTest, TheLoadingBarFillsOverTheEightSeconds) {
    Launch();
    auto* bar = Find<LoadingBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->fill, nullptr);
    // The bar's right anchor is the elapsed share of eight seconds: near 0 after the first frame,
    // 4 / 8 = 0.5 halfway, and about 7.9 / 8 = 0.99 just before the switch. It must not pass 1.
    EXPECT_LT(bar->fill->anchorMax.x, 0.05f);
    RunFor(4.0);
    EXPECT_NEAR(bar->fill->anchorMax.x, 0.5f, 0.03f);
    RunFor(3.9);
    EXPECT_GT(bar->fill->anchorMax.x, 0.97f);
    EXPECT_LE(bar->fill->anchorMax.x, 1.0f);
}

TEST_F(StartupTest, ASecondLoadKeepsOneKeptObjectAndOneAdManager) {
    Launch();
    // Remembered so that the end of the test can tell whether the first objects survived; a count
    // of one would also hold if new copies had replaced them.
    dontDestory* first = dontDestory::intance;
    ASSERT_NE(first, nullptr);
    AdManager* manager = AdManager::Instance();
    RunFor(8.1);
    ASSERT_EQ(scene().name(), "MainMenu");

    // Home from the level scene loads the start-up scene again.
    engine().scenes().LoadScene(0);
    t->Step();  // the switch happens at the end of this frame
    t->Step();  // the new copies remove themselves
    t->Step();

    Scene& kept = engine().scenes().persistentScene();
    EXPECT_EQ(kept.CountComponents<dontDestory>(), 1u);
    EXPECT_EQ(kept.CountComponents<AdManager>(), 1u);
    for (const auto& object : scene().objects()) {
        EXPECT_EQ(object->GetComponent<dontDestory>(), nullptr) << "left in the loaded scene";
    }
    EXPECT_EQ(dontDestory::intance, first);
    EXPECT_EQ(AdManager::Instance(), manager);
    // The ad SDK was set up once, so the second copy of the manager did not initialise it again
    // before going away.
    EXPECT_EQ(engine().ads().initializeCount(), 1);

    // The timeline runs again with the same adverts.
    RunFor(6.1);
    // The log has not been cleared, so 2 is one entry from each run of the timeline.
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 2u);
    RunFor(2.0);
    EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(StartupTest, LoadDoesNothingBeforeItsTimeWhenTheSceneIsLeftEarly) {
    Launch();
    RunFor(2.0);
    LoadNow(3);  // the sandbox: the start-up scene and its delayed calls are gone
    // Together with the 2 s before, this reaches 9 s, past both the advert and the menu switch, so
    // a delayed call that had survived would show up.
    RunFor(7.0);
    EXPECT_EQ(scene().name(), "Sandbox");
    EXPECT_EQ(engine().log().Count("SP_intertetial"), 0u);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

// Launch, wait for the menu, close the start-up advert, press Play: the road a
// player takes, with adverts that load in about a second and wait to be closed.
// A new player meets no full-screen advert on the way in: the cap holds the start-up one.
TEST_F(StartupTest, FromLaunchToTheLevelSceneByTouch) {
    Launch("normal");
    RunFor(8.1);
    ASSERT_EQ(scene().name(), "MainMenu");
    ASSERT_EQ(engine().log().Count("SP_intertetial"), 1u) << "the call point was reached";
    ASSERT_FALSE(engine().ads().fullScreenShowing()) << "but nothing covers the menu";
    ASSERT_TRUE(ads().myBanner->visible());

    Tap(Object("Play"));
    EXPECT_EQ(scene().name(), "Game");
}

}  // namespace
}  // namespace df
