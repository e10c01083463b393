/*
 * Drives the main menu scene on a real engine and checks its labels, panels and adverts together.
 * Most tests launch through the start-up scene, which brings the ad manager, then load the menu,
 * tap a button by its object name and look at the panel flags, the advert views and the engine
 * log. Settings written before the menu loads stand for an earlier visit, and the advert mode
 * given at launch decides which adverts can be ready.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "levels/SkinList.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/VideoAdService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/HowToPlay.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "progress/ProgressKeys.h"
#include "progress/Store.h"
#include "progress/tutorial.h"

namespace df {
namespace {

class MainMenuTest : public test::MenuFixture {
  protected:
    MainMenuManager& menu() { return *Find<MainMenuManager>(); }
    // Lets a shown interstitial close (instant adverts close at the next frame).
    void Settle() { t->Step(3); }
    // Reads each panel's own flag. A panel added to the menu has to join this list, or the tests
    // that expect a closed menu will not notice it.
    bool AnyPanelShown() {
        for (GameObject* p : {menu().SettingPanel, menu().StorePanel, menu().HowToPlayPanel,
                              menu().UpgradesPanel, menu().ExitPanel}) {
            if (p->activeSelf()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MainMenuTest, FirstRunShowsBalanceTenAndLevelOne) {
    LaunchToMenu();
    EXPECT_EQ(menu().Currency->text, "10");
    EXPECT_EQ(menu().CurrentLevel->text, "1");
    EXPECT_FALSE(AnyPanelShown());
    // The 10 and the 1 above are therefore defaults used for display; a key found here would mean
    // that opening the menu had saved them.
    EXPECT_FALSE(store().HasKey("Currency")) << "showing the menu writes nothing";
    EXPECT_FALSE(store().HasKey("LevelIndex"));
    EXPECT_FALSE(store().HasKey("UnlockSkins0")) << "the shop is made when first opened";
}

TEST_F(MainMenuTest, LabelsShowTheStoredBalanceAndLevel) {
    // Stops at the start-up scene so that the store is filled before the menu is loaded and its
    // labels are set.
    Launch();
    store().SetInt("Currency", 1234);
    store().SetInt("LevelIndex", 17);
    LoadNow(1);
    t->Step();
    EXPECT_EQ(menu().Currency->text, "1234");
    EXPECT_EQ(menu().CurrentLevel->text, "17");
}

TEST_F(MainMenuTest, OpeningTheMenuHidesTheRectangleAndShowsTheBanner) {
    Launch();
    t->Step(2);  // banners loaded
    // Shown while the start-up scene is still up, so it is the menu's opening that has to take the
    // rectangle away.
    ads().ShowRectangle();
    LoadNow(1);
    t->Step();
    EXPECT_FALSE(ads().myRectangle->shown());
    EXPECT_TRUE(ads().myBanner->shown());
}

// One row for each menu button: the panel it opens, how many interstitials that asks for and
// shows, and whether the rectangle comes up with it. The member pointer lets a single test body
// reach a different panel field in each row.
struct PanelCase {
    const char* button;
    GameObject* MainMenuManager::*panel;
    int interstitials;
    bool rectangle;
};

class MainMenuPanelTest : public MainMenuTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MainMenuPanelTest, OpensWithItsAdvertsAndMainMenuClosesIt) {
    const PanelCase& c = GetParam();
    LaunchToMenu();
    ads().SectionCleared();  // a player who has played: the cap lets one through
    t->Step(2);
    // Drops the lines logged on the way to the menu, so the count below covers this tap alone.
    engine().log().Clear();
    Tap(Object(c.button));
    EXPECT_TRUE((menu().*c.panel)->activeSelf());
    EXPECT_EQ(engine().log().Count("intertetial"), static_cast<std::size_t>(c.interstitials));
    EXPECT_EQ(ads().myInterstitial->showCount(), c.interstitials)
        << "loaded by now, so the request shows it";
    EXPECT_EQ(ads().myRectangle->shown(), c.rectangle);
    Settle();
    menu().MainMenu();
    EXPECT_FALSE(AnyPanelShown());
    EXPECT_FALSE(ads().myRectangle->shown());
    EXPECT_TRUE(ads().myBanner->shown());
}

// The button name becomes the test's suffix, so it must be unique among the rows and hold only
// characters that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Panels, MainMenuPanelTest,
    ::testing::Values(PanelCase{"Settings", &MainMenuManager::SettingPanel, 1, true},
                      PanelCase{"Store", &MainMenuManager::StorePanel, 1, false},
                      PanelCase{"HowToPlay", &MainMenuManager::HowToPlayPanel, 0, false},
                      PanelCase{"Upgrades", &MainMenuManager::UpgradesPanel, 0, false}),
    [](const auto& param) { return std::string(param.param.button); });

TEST_F(MainMenuTest, ExitWithTheVideoServiceReadyShowsItsAdvertNotAnInterstitial) {
    LaunchToMenu();
    // Opens the cap first, so that the absence of an interstitial below is owed to the video and
    // not to the cap.
    ads().SectionCleared();
    t->Step(3);
    ASSERT_TRUE(engine().videoAds().IsReady());
    engine().log().Clear();
    Tap(Object("Exit"));
    EXPECT_TRUE(menu().ExitPanel->activeSelf());
    EXPECT_EQ(engine().videoAds().showCount(), 1);
    EXPECT_EQ(engine().log().Count("intertetial"), 0u);
    EXPECT_EQ(ads().myInterstitial->showCount(), 0);
    EXPECT_TRUE(ads().myRectangle->shown());
}

TEST_F(MainMenuTest, ExitWithoutAVideoRequestsAnInterstitialAndNoRestoresTheBanner) {
    LaunchToMenu("none");
    t->Step(3);
    ASSERT_FALSE(engine().videoAds().IsReady());
    // With the banner hidden beforehand, finding it shown at the end proves that No brings it
    // back.
    ads().HideBanner();
    Tap(Object("Exit"));
    EXPECT_TRUE(menu().ExitPanel->activeSelf());
    EXPECT_EQ(engine().log().Count("intertetial"), 1u);
    // One load was requested before the tap; the tap finds nothing loaded and makes the second
    // request.
    EXPECT_EQ(ads().myInterstitial->loadRequests(), 2) << "not loaded: asked for again";
    EXPECT_EQ(engine().videoAds().showCount(), 0);
    EXPECT_TRUE(ads().myRectangle->shown());

    Tap(Object("No", menu().ExitPanel));
    EXPECT_FALSE(menu().ExitPanel->activeSelf());
    EXPECT_FALSE(ads().myRectangle->shown());
    EXPECT_TRUE(ads().myBanner->shown());
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(MainMenuTest, YesQuits) {
    LaunchToMenu();
    Tap(Object("Exit"));
    // An advert raised by Exit would block input, so Tap steps up to 30 frames for it to close
    // before it presses Yes.
    Tap(Object("Yes", menu().ExitPanel));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, PlayOpensTheGameAndThenAsksForAnInterstitial) {
    LaunchToMenu();
    t->Step(2);
    engine().log().Clear();
    Tap(Object("Play"));
    // No extra step is needed: the switch happens at the end of the frame in which Tap delivers
    // the release. The log belongs to the engine, so it can still be read after the menu scene is
    // gone.
    EXPECT_EQ(scene().name(), "Game");
    EXPECT_EQ(engine().log().Count("intertetial"), 1u);
}

TEST_F(MainMenuTest, TheMarkerComponentsSitOnTheirPanels) {
    LaunchToMenu();
    EXPECT_NE(menu().StorePanel->GetComponent<Store>(), nullptr);
    EXPECT_NE(menu().HowToPlayPanel->GetComponent<HowToPlay>(), nullptr);
    EXPECT_NE(menu().HowToPlayPanel->GetComponentInChildren<tutorial>(true), nullptr);
}

TEST_F(MainMenuTest, AMenuOpenedWithoutTheStartupSceneWorksWithoutAdverts) {
    // Boot registers the scenes without loading the start-up one, so there is no AdManager. The
    // ads() helper dereferences the instance and must not be used in this test.
    Boot();
    LoadNow(1);
    t->Step();
    ASSERT_EQ(AdManager::Instance(), nullptr);
    menu().OpenSettingPanel();
    menu().OpenExitPanel();
    menu().StartGame();
    t->Step();
    EXPECT_EQ(scene().name(), "Game");
}

// How to play shows the player's own disc (whatever skin it wears, picked in
// this visit or before) and every rule a first level asks for.
TEST_F(MainMenuTest, HowToPlayShowsYourDiscAndEveryRule) {
    Launch();
    store().SetInt("ActiveSkinIndex", 7);
    LoadNow(1);
    t->Step();
    GameObject* panel = menu().HowToPlayPanel;
    Tap(Object("HowToPlay"));
    ASSERT_TRUE(panel->activeSelf());
    auto* cue = Object("Cue", panel)->GetComponent<Image>();
    SkinList skins;
    skins.Load(std::string(DISCFALL_SOURCE_DIR) + "/data/skins.txt");
    EXPECT_EQ(cue->sprite, skins.at(7).look.Key());

    // Gathers every label of the panel, hidden ones included, with a line break after each so that
    // a searched word cannot arise from the end of one and the start of the next.
    std::string words;
    for (Text* text : panel->GetComponentsInChildren<Text>(true)) {
        words += text->text + "\n";
    }
    EXPECT_EQ(words.find("white"), std::string::npos) << "the disc may wear any skin";
    for (const char* rule : {"slider", "hazard", "3 shots", "video", "50"}) {
        EXPECT_NE(words.find(rule), std::string::npos) << rule;
    }
    for (const char* piece : {"SliderTrack", "Hazard", "Shots", "Offer"}) {
        EXPECT_NE(Object(piece, panel), nullptr) << piece;
    }

    menu().MainMenu();
    // The menu scene is not reloaded between the two visits, so the cue pointer stays valid and
    // the new sprite can only come from opening the panel again.
    store().SetInt("ActiveSkinIndex", 3);
    Tap(Object("HowToPlay"));
    EXPECT_EQ(cue->sprite, skins.at(3).look.Key()) << "a skin picked since shows at once";
}

}  // namespace
}  // namespace df
