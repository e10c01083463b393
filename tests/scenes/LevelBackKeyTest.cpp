/*
 * Presses back in a running level and checks which panel answers. The fixture's helpers send the
 * key and read the pause panel and the time scale, and the first test uses them to pause and
 * resume. The second walks a table of panels: each case loads a level afresh, opens its panel,
 * presses back once and checks the result. The last test sets up an engine of its own, with an ad
 * manager made in an earlier scene, to see the pause panel open without an advert.
 */
#include <functional>

#include "levels/LevelFixture.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/VideoAdService.h"
#include "platform/ui/Button.h"
#include "support/BackKey.h"

namespace df {
namespace {

class LevelBackKey : public test::LevelFixture {
  protected:
    void Back(const std::string& key = "Escape") { test::PressKey(t.engine(), key); }
    bool Paused() { return budget->PausedPanel->activeSelf(); }
    // An exact match with 1, so slowed time counts as not running too.
    bool TimeRuns() { return t.engine().time().timeScale() == 1.0f; }
    // Empties the shot count directly; the step then lets the level react and put up the extra
    // shot offer before back is pressed.
    void RunOut() {
        budget->shotsRemaining = 0;
        t.Step();
    }
    void Tap(GameObject* panel, const std::string& control) {
        for (Transform* child : panel->transform().children()) {
            for (Transform* part : child->children()) {
                if (part->gameObject()->name() == control) {
                    part->gameObject()->GetComponent<Button>()->Click();
                }
            }
        }
        t.Step();
    }
};

TEST_F(LevelBackKey, WithNoPanelUpBackPausesAndBackAgainResumes) {
    LoadLevel();
    t.Step(40);
    // Both keys run on one loaded level, so the second round also shows that resuming leaves the
    // level able to pause again.
    for (const char* key : {"Escape", "AC Back"}) {
        Back(key);
        EXPECT_TRUE(Paused()) << key;
        EXPECT_FALSE(TimeRuns()) << key;
        Back(key);
        EXPECT_FALSE(Paused()) << key;
        EXPECT_TRUE(TimeRuns()) << key;
    }
}

// Each panel as play brings it up; back does what its close or no-thanks
// control does, or nothing where the panel has neither, and never pauses
// beneath a panel.
TEST_F(LevelBackKey, EachPanelAnswersBackWithItsOwnControl) {
    struct Case {
        const char* panel;
        std::function<void()> open;
        std::function<void()> check;
    };
    // The lambdas capture the fixture, so budget and levels are read when a case runs, after its
    // LoadLevel, though the table is built before that.
    const Case cases[] = {
        {"extra shot offer: no thanks", [this] { RunOut(); },
         [this] {
             // The offer has to be gone as soon as the press is handled; the panels get eight more
             // frames to change over.
             EXPECT_FALSE(budget->extraShotOffered()) << "the offer is declined";
             t.Step(8);
             EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
             EXPECT_TRUE(budget->FailedPanel->activeSelf());
         }},
        {"not enough coins over the offer: OK",
         [this] {
             RunOut();
             budget->GetExtraShotWithCurrency();  // the button itself is unavailable
             // A failed ASSERT leaves just this lambda, so the loop still presses back and runs
             // the check.
             ASSERT_TRUE(budget->DontHaveCoin->activeSelf());
         },
         [this] {
             EXPECT_FALSE(budget->DontHaveCoin->activeSelf());
             EXPECT_TRUE(budget->ExtraAttempPanel->activeSelf());
             EXPECT_TRUE(budget->extraShotOffered()) << "the offer stays open";
         }},
        {"bonus shot: let's go",
         [this] {
             budget->DisplayBounusShot();
             budget->BonusFailed();
             t.Step();
         },
         [this] {
             EXPECT_FALSE(budget->BonusShotPanel->activeSelf());
             EXPECT_TRUE(budget->IsBonusFailed) << "the bonus shot is still to play";
             EXPECT_EQ(budget->shotsRemaining, 1);
         }},
        {"level complete: continue",
         [this] {
             levels->NextLevelLoad();
             t.Step();
         },
         [this] { EXPECT_FALSE(levels->LevelComplete->activeSelf()); }},
        {"failure: back waits for the player's choice",
         [this] {
             budget->callfailedpanel();
             t.Step(8);
         },
         [this] {
             EXPECT_TRUE(budget->FailedPanel->activeSelf());
             EXPECT_EQ(t.scene().name(), "Game") << "nothing reloads";
         }},
        {"loading: back waits for the scene", [this] { budget->LoadingPanel->SetActive(true); },
         [this] { EXPECT_TRUE(budget->LoadingPanel->activeSelf()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The store is emptied before the load, so nothing one case saved can change how the next
        // level starts.
        store().DeleteAll();
        LoadLevel();
        t.Step(40);
        c.open();
        Back();
        EXPECT_FALSE(Paused()) << "no pause beneath a panel";
        EXPECT_TRUE(TimeRuns());
        c.check();
    }
}

// Pausing brings up the video-advert service's advert: back leaves it alone
// until it can be closed, and the press that closes it does not resume.
// The pause button opens its panel at once, with no advert, however ready the services are.
TEST(LevelBackKeyAdverts, PauseOpensAtOnceWithNoAdvert) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    t.Load("Boot", [](Scene& s) { s.CreateObject("Ads")->AddComponent<AdManager>(); });
    t.Step();
    AdManager::Instance()->SectionCleared();  // the cap would let one through
    t.Load("Game", GameScene::Build);
    t.Step(90);
    auto* budget = t.scene().Find("UIGameManager")->GetComponent<UIGameManager>();
    // Cleared after the load and the 90 frames, so the log count below covers only the key press.
    t.engine().log().Clear();
    test::PressKey(t.engine());
    ASSERT_TRUE(budget->PausedPanel->activeSelf());
    EXPECT_FALSE(t.engine().videoAds().isShowing());
    EXPECT_FALSE(t.engine().ads().fullScreenShowing());
    EXPECT_EQ(t.engine().log().Count("intertetial"), 0u);
    test::PressKey(t.engine());
    EXPECT_FALSE(budget->PausedPanel->activeSelf()) << "back resumes at once";
}

}  // namespace
}  // namespace df
