#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/VideoAdService.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "support/BackKey.h"

namespace df {
namespace {

class MainMenuBackKey : public test::MenuFixture {
  protected:
    MainMenuManager& menu() { return *Find<MainMenuManager>(); }
    void Back() { test::PressKey(engine()); }
    // Lets a shown advert close (instant adverts close at the next frame).
    void Settle() { t->Step(3); }
    bool Shown(GameObject* MainMenuManager::*panel) { return (menu().*panel)->activeSelf(); }
};

TEST_F(MainMenuBackKey, WithNoPanelUpBackAsksBeforeQuittingAndBackAgainKeepsTheGame) {
    LaunchToMenu();
    t->Step(2);
    for (int round = 0; round < 2; ++round) {
        Back();
        Settle();
        EXPECT_TRUE(Shown(&MainMenuManager::ExitPanel)) << round;
        EXPECT_TRUE(ads().myRectangle->shown()) << round << ": as the exit button does";
        Back();
        EXPECT_FALSE(Shown(&MainMenuManager::ExitPanel)) << round;
        EXPECT_FALSE(ads().myRectangle->shown()) << round << ": as No does";
        EXPECT_FALSE(engine().quitRequested()) << round;
    }
}

// Every panel of the menu closes through its X, as MainMenu does.
TEST_F(MainMenuBackKey, BackClosesEachPanelAsItsCloseControlDoes) {
    struct Case {
        const char* button;
        GameObject* MainMenuManager::*panel;
    };
    const Case cases[] = {
        {"Settings", &MainMenuManager::SettingPanel},
        {"Store", &MainMenuManager::StorePanel},
        {"HowToPlay", &MainMenuManager::HowToPlayPanel},
        {"Upgrades", &MainMenuManager::UpgradesPanel},
    };
    LaunchToMenu();
    t->Step(2);
    for (const Case& c : cases) {
        Tap(Object(c.button));
        Settle();
        ASSERT_TRUE(Shown(c.panel)) << c.button;
        Back();
        EXPECT_FALSE(Shown(c.panel)) << c.button;
        EXPECT_FALSE(Shown(&MainMenuManager::ExitPanel))
            << c.button << ": one press, one step back";
        EXPECT_FALSE(ads().myRectangle->shown()) << c.button;
        EXPECT_TRUE(ads().myBanner->shown()) << c.button;
    }
}

// A refused purchase's dialog sits over its panel: back closes the dialog only.
TEST_F(MainMenuBackKey, BackClosesARefusalDialogAndLeavesItsPanelOpen) {
    struct Case {
        const char* open;
        const char* buy;
        const char* dialog;
        GameObject* MainMenuManager::*panel;
    };
    const Case cases[] = {
        {"Store", "Buy", "DontHaveCoinPanel", &MainMenuManager::StorePanel},
        {"Upgrades", "Upgrade", "DontHaveCoinsPanel", &MainMenuManager::UpgradesPanel},
    };
    LaunchToMenu();
    store().SetInt("Currency", 0);
    t->Step(2);
    for (const Case& c : cases) {
        Tap(Object(c.open));
        Settle();
        if (std::string(c.open) == "Store") {
            Tap(Object("Button", Object("Skin3")));  // an unowned skin shows its buy button
        }
        Tap(Object(c.buy, menu().*c.panel));
        GameObject* dialog = Object(c.dialog);
        ASSERT_TRUE(dialog->activeInHierarchy()) << c.dialog;
        Back();
        EXPECT_FALSE(dialog->activeSelf()) << c.dialog;
        EXPECT_TRUE(Shown(c.panel)) << c.open;
        Back();
        EXPECT_FALSE(Shown(c.panel)) << c.open;
    }
}

// With a service video ready the exit question brings it up: back leaves the
// video alone until its end card, closes it there, and only then the question.
TEST_F(MainMenuBackKey, BackOverTheExitQuestionsAdvertClosesTheAdvertFirst) {
    LaunchToMenu("normal");
    ads().SectionCleared();
    RunFor(1.5);  // the service has a video ready
    Back();
    ASSERT_TRUE(Shown(&MainMenuManager::ExitPanel));
    ASSERT_TRUE(engine().videoAds().isShowing());
    Back();
    EXPECT_TRUE(engine().videoAds().isShowing()) << "not closable yet";
    RunFor(5.0);  // the end card
    Back();
    EXPECT_FALSE(engine().videoAds().isShowing());
    EXPECT_TRUE(Shown(&MainMenuManager::ExitPanel));
    t->Step();
    Back();
    EXPECT_FALSE(Shown(&MainMenuManager::ExitPanel));
    EXPECT_FALSE(engine().quitRequested());
}

}  // namespace
}  // namespace df
