/*
 * Drives a loaded level through its shot budget and checks the panels, texts, coins and section
 * index that result. Shots are counted without being played, and discs are dropped into holes
 * directly, so each test controls the exact order of strokes, drops and frames. An empty budget
 * leads to an offer of one extra shot, then to failure, unless a disc is still rolling, a target
 * refills the budget or a bonus shot is pending. Delays are checked by stepping frames at 60 a
 * second, so a change to a flow delay means revisiting the step counts here.
 */
#include "ads/OviaRewardAD.h"
#include "assets/SoundBank.h"
#include "levels/CoinCountUp.h"
#include "levels/Confetti.h"
#include "levels/LevelFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace df {
namespace {

class ShotBudget : public test::LevelFixture {
  protected:
    // Three shots with the disc coming to rest at once.
    void RunOut() {
        // Three strokes use up the whole budget, and the step afterwards gives the level a frame
        // in which to notice it and open the offer.
        CountShot();
        CountShot();
        CountShot();
        t.Step();
    }
};

TEST_F(ShotBudget, CountsDownThenOffersOneExtraShotOncePerLoad) {
    LoadLevel();
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "2");
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "1");
    CountShot();
    EXPECT_EQ(budget->ShotAttemps->text, "0");
    t.Step();
    EXPECT_TRUE(budget->ExtraAttempPanel->activeSelf());

    // The extra shot is granted by taking a stroke back, 3 to 2, which leaves 3 - 2 = 1 shot
    // instead of raising the limit.
    budget->GetExtraShotWithWatchVideo();
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_EQ(budget->shotsRemaining, 1);
    EXPECT_EQ(gm->Players()[0].curStroke, 2);
    CountShot();
    // The second time at zero there is no offer left in this load, so the level goes on to the
    // failure panel within a few frames.
    t.Step(8);
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf()) << "offered once";
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
}

TEST_F(ShotBudget, TheExtraShotCostsFiftyCoinsAndFiftyIsEnough) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The balances sit on both sides of the price of 50: 49 is refused and left untouched, 50 is
    // enough and leaves 0, 51 leaves 1.
    const Case cases[] = {{49, false, 49}, {50, true, 0}, {51, true, 1}};
    for (const Case& c : cases) {
        // A separate engine and scene load for each balance keeps an offer used by one case from
        // affecting the next, since it is given once per load.
        test::TestEngine local(Quiet());
        local.engine().settings().SetInt("Currency", c.balance);
        local.Load("Game", GameScene::Build);
        local.Step();
        auto* ui = local.scene().FindComponent<UIGameManager>("UIGameManager");
        // The remaining count is refreshed from the stroke text, so writing 3 here empties the
        // budget without counting a shot.
        ui->StrokText->text = "3";  // out of shots
        ui->UpdateShotAttemptsUI();
        ui->GetExtraShotWithCurrency();
        EXPECT_EQ(local.engine().settings().GetInt("Currency", 0), c.after) << c.balance;
        // The notice about missing coins must appear exactly when the purchase is refused.
        EXPECT_EQ(ui->DontHaveCoin->activeSelf(), !c.bought) << c.balance;
        EXPECT_EQ(ui->shotsRemaining, c.bought ? 1 : 0) << c.balance;
        if (c.bought) {
            EXPECT_EQ(ui->CurrencyText->text, std::to_string(c.after));
        }
    }
}

TEST_F(ShotBudget, SkippingTheOfferFails) {
    LoadLevel();
    RunOut();
    ASSERT_TRUE(budget->ExtraAttempPanel->activeSelf());
    budget->Skip();
    t.Step(8);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
}

TEST_F(ShotBudget, ABonusShotRestingOutsideThePocketEndsTheSection) {
    // With 99 stored, clearing the targets leads to a bonus shot here. Tests that need the plain
    // road to the next section store 0 instead.
    store().SetInt("BSPercentage", 99);
    LoadLevel();
    SinkAllTargets();
    // The flag is already set while the bonus shot is still to be played, and is cleared once the
    // section moves on. It does not mean that the shot has missed.
    ASSERT_TRUE(budget->IsBonusFailed);
    CountShot();  // the bonus shot: strokes 2 -> 3, budget 0
    EXPECT_EQ(budget->shotsRemaining, 0);
    t.Step(2);
    // A missed bonus shot costs nothing but the bonus: the index goes from 0 to 1 and no failure
    // panel appears, although the budget is at 0.
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_FALSE(budget->IsBonusFailed);
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
}

TEST_F(ShotBudget, AfterABonusSuccessTheNextSectionRunsOutLikeAnyOther) {
    store().SetInt("BSPercentage", 99);
    LoadLevel();
    SinkAllTargets();
    CountShot();  // the bonus shot
    Enter(Pocket(), cue->gameObject(), 1.0f);
    // 125 frames are a little over two seconds, enough for the delayed move to the next section.
    t.Step(125);
    ASSERT_EQ(sequence->sectionIndex(), 1);
    EXPECT_FALSE(budget->IsBonusFailed);
    // The same empty budget must now lead to the offer. If the bonus state leaked into this
    // section, running out would be taken for a missed bonus and would advance the index again.
    RunOut();
    t.Step(30);
    EXPECT_TRUE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_EQ(sequence->sectionIndex(), 1) << "running out does not clear the section";
}

// Zero shots while a disc still rolls: nothing yet, whether the offer is
// still open or already used (then the empty budget fails).
class ShotBudgetRolling : public ShotBudget, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotBudgetRolling, WaitsForEveryDiscAndTheLastTargetStillClears) {
    store().SetInt("BSPercentage", 0);
    LoadLevel();
    // Both branches arrive at one shot left: either three strokes with one given back, or two
    // strokes of three. The shared CountShot below then brings the budget to 0.
    if (GetParam()) {
        RunOut();
        budget->GetExtraShotWithWatchVideo();
    } else {
        CountShot();
        CountShot();
    }
    GameObject* target = Targets().front();
    // A moving disc is what holds back the verdict. At rest, the empty budget would open the offer
    // or fail the level at once.
    target->GetComponent<Rigidbody2D>()->SetVelocity({0, 0.6f});
    CountShot();  // the last shot of the budget set it rolling
    ASSERT_EQ(budget->shotsRemaining, 0);
    t.Step(20);
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
    Enter(Pocket(), target, 0.6f);
    // 130 frames run past the two-second move to the next section, so a failure wrongly queued
    // while the disc rolled would have time to show.
    t.Step(130);
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
}

// False leaves the extra-shot offer unused, true uses it up first.
INSTANTIATE_TEST_SUITE_P(OfferOpenOrUsed, ShotBudgetRolling, ::testing::Bool());

TEST_F(ShotBudget, TheOfferClosesWhenATargetRefillsTheBudgetAndAStalePressCostsNothing) {
    store().SetInt("Currency", 500);
    LoadLevel();
    Pocket()->NoOfTargetBalls = 3;  // the next target in refills
    RunOut();
    ASSERT_TRUE(budget->ExtraAttempPanel->activeSelf());
    Enter(Pocket(), Targets().front(), 1.0f);
    // No frame is stepped between the drop and this check, so the offer has to close as part of
    // the drop itself.
    EXPECT_FALSE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_EQ(budget->shotsRemaining, 3);
    // Both ways of taking the extra shot must do nothing once the budget is refilled: the 500
    // coins stay, and the stroke count stays at 0 instead of being taken down by one.
    budget->GetExtraShotWithCurrency();  // a press that raced the refill
    EXPECT_EQ(store().GetInt("Currency", 0), 500);
    EXPECT_EQ(budget->shotsRemaining, 3);
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    budget->GetExtraShotWithWatchVideo();
    EXPECT_EQ(budget->shotsRemaining, 3);
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
}

TEST_F(ShotBudget, WatchingWithNoVideoSaysSoAndKeepsTheOffer) {
    LoadLevel();  // adverts are off: no video ever becomes ready
    RunOut();
    ASSERT_TRUE(budget->ExtraAttempPanel->activeSelf());
    t.scene().FindObjectOfType<OviaRewardAD>()->ShowRewardOviaAd();
    EXPECT_EQ(budget->ExtraShotStatus->text, "No video available right now.");
    // Half a second more shows that the failed request neither closes the offer nor lets the empty
    // budget fail the level behind it.
    t.Step(30);
    EXPECT_TRUE(budget->ExtraAttempPanel->activeSelf());
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
    EXPECT_EQ(budget->shotsRemaining, 0);
}

enum class Fall { Foul, Hazard, OutOfShots };

struct FailCase {
    const char* name;
    Fall fall;
    const char* reason;
};

class ShotBudgetFailure : public ShotBudget, public ::testing::WithParamInterface<FailCase> {
  protected:
    // Brings about each cause by its own route: the cue disc in the pocket, a target in a hazard
    // hole, or an empty budget with the offer declined.
    void Fail(Fall fall) {
        switch (fall) {
            case Fall::Foul:
                Enter(Pocket(), cue->gameObject(), 1.0f);
                break;
            case Fall::Hazard: {
                GameObject* hazard = t.scene().CreateObject("Hazard");
                // The tag is what sets this hole apart from the pocket, where a target dropping in
                // would count as a success.
                hazard->SetTag("DeathHole");
                Enter(hazard->AddComponent<Hole>(), Targets().front(), 1.0f);
                break;
            }
            case Fall::OutOfShots:
                RunOut();
                budget->Skip();
                break;
        }
    }
};

TEST_P(ShotBudgetFailure, ThePanelSaysWhy) {
    LoadLevel();
    Fail(GetParam().fall);
    t.Step(75);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_EQ(budget->FailReasonText->text, GetParam().reason);
}

// The last argument names each case after its cause, so a failing test reads as Foul instead of an
// index. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ShotBudgetFailure,
    ::testing::Values(FailCase{"Foul", Fall::Foul, "Your disc fell in the pocket."},
                      FailCase{"Hazard", Fall::Hazard, "A disc fell in a hazard hole."},
                      FailCase{"OutOfShots", Fall::OutOfShots, "You ran out of shots."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ShotBudget, PauseStandsTimeStillAndResumeLetsItRun) {
    LoadLevel();
    budget->Paued();
    EXPECT_TRUE(budget->PausedPanel->activeSelf());
    EXPECT_EQ(t.engine().time().timeScale(), 0.0f);
    double before = t.engine().time().time();
    // Frames go on being stepped while paused, but with a time scale of 0 the game clock must not
    // move at all, hence the exact comparison.
    t.Step(30);
    EXPECT_EQ(t.engine().time().time(), before);
    budget->Resume();
    EXPECT_FALSE(budget->PausedPanel->activeSelf());
    t.Step(5);
    EXPECT_GT(t.engine().time().time(), before);
}

TEST_F(ShotBudget, RestartAndHomeLeaveThroughTheLoadingPanel) {
    LoadLevel();
    int game = t.scene().buildIndex();
    // Pausing first makes the restart prove that it puts the time scale back to 1. Left at 0, the
    // reloaded level would start frozen.
    budget->Paued();
    budget->Restart();
    EXPECT_TRUE(budget->LoadingPanel->activeSelf());
    EXPECT_EQ(t.engine().time().timeScale(), 1.0f);
    t.Step(2);  // the load, then the new scene's first frame
    EXPECT_EQ(t.scene().buildIndex(), game);
    // The component is looked up again because the load has replaced the scene that budget was
    // taken from.
    EXPECT_EQ(t.scene().FindComponent<UIGameManager>("UIGameManager")->shotsRemaining, 3);
}

}  // namespace
}  // namespace df

namespace df {
namespace {

// The pay button tells before a press whether the balance buys the shot, and how many
// coins are missing when it does not.
TEST_F(ShotBudget, ThePayButtonIsUnavailableAndSaysHowManyCoinsAreMissing) {
    struct Case {
        int balance;
        bool usable;
        const char* caption;
    };
    // The caption gives 50 minus the balance, so 40 needs 10 more and 49 needs 1 more. From 50 up
    // the shortfall is dropped from the text.
    const Case cases[] = {{0, false, "Pay 50 coins: need 50 more"},
                          {40, false, "Pay 50 coins: need 10 more"},
                          {49, false, "Pay 50 coins: need 1 more"},
                          {50, true, "Pay 50 coins"},
                          {900, true, "Pay 50 coins"}};
    for (const Case& c : cases) {
        store().SetInt("Currency", c.balance);
        // Each balance needs a fresh load, which also brings back the offer used in the previous
        // round.
        LoadLevel();
        RunOut();
        ASSERT_TRUE(budget->ExtraAttempPanel->activeSelf()) << c.balance;
        EXPECT_EQ(budget->PayButton->interactable, c.usable) << c.balance;
        EXPECT_EQ(budget->PayCaption->text, c.caption);
    }
}

// The last target's drop: "Section clear!" for a moment with the count at none left, while
// the road to the next section keeps its two seconds.
TEST_F(ShotBudget, TheLastTargetGivesTheClearMomentAndTheFlowKeepsItsTimings) {
    LoadLevel();
    std::size_t targets = Targets().size();
    // The label has a singular form for exactly one target; zero takes the plural, as checked
    // after the drop.
    EXPECT_EQ(budget->TargetsLeftText->text, targets == 1
                                                 ? std::string("1 target left")
                                                 : std::to_string(targets) + " targets left");
    SinkAllTargets();
    EXPECT_TRUE(budget->SectionClearBanner->activeSelf());
    EXPECT_EQ(budget->SectionClearText->text, "Section clear!");
    EXPECT_EQ(budget->TargetsLeftText->text, "0 targets left");
    // 114 frames stop just short of two seconds and the next 12 reach 126, so the move must fall
    // between 1.9 and 2.1 seconds.
    t.Step(static_cast<int>(60 * 1.9f));
    EXPECT_EQ(sequence->sectionIndex(), 0) << "still on the cleared section";
    EXPECT_FALSE(budget->SectionClearBanner->activeSelf());
    t.Step(12);
    EXPECT_EQ(sequence->sectionIndex(), 1);
}

// The third section's last target: the level's own bigger moment (not the section's banner)
// plays out before the level-complete panel, which keeps its two seconds.
TEST_F(ShotBudget, AClearedLevelCelebratesBeforeItsPanelOnTheSameTimings) {
    store().SetInt("BSPercentage", 0);
    store().SetInt("LevelIndex", 12);
    LoadLevel();
    // Two cleared sections take the index from 0 to 2, the last section, so that the next clear
    // finishes the level.
    ClearSection();
    ClearSection();
    ASSERT_EQ(sequence->sectionIndex(), 2);
    SinkAllTargets();
    EXPECT_FALSE(budget->SectionClearBanner->activeSelf());
    ASSERT_TRUE(levels->LevelClearBanner->activeSelf());
    EXPECT_EQ(levels->LevelClearText->text, "Level 12 clear!");
    EXPECT_TRUE(levels->LevelClearConfetti->playing());
    EXPECT_TRUE(levels->LevelClearCount->counting());
    auto* fanfare = levels->LevelClearBanner->GetComponent<AudioSource>();
    EXPECT_EQ(fanfare->playingClip(), &SoundBank::Get().levelFanfare);
    // One second in, the count-up must have reached the full reward, well before the banner goes.
    t.Step(60);
    EXPECT_EQ(levels->LevelClearCount->shown(), LevelManager::kLevelReward);
    // This brings the total to 114 frames: the celebration is over, but the panel is not yet due.
    t.Step(static_cast<int>(60 * 0.9f));
    EXPECT_FALSE(levels->LevelClearBanner->activeSelf());
    EXPECT_FALSE(levels->LevelClearConfetti->playing());
    EXPECT_FALSE(levels->LevelComplete->activeSelf()) << "the panel waits its two seconds";
    t.Step(12);
    EXPECT_TRUE(levels->LevelComplete->activeSelf());
    EXPECT_EQ(store().GetInt("LevelIndex", 0), 13);
}

// The cue disc following the last target in is a foul: the clear's moment stops at once, for a
// section and for a level, and no level is paid.
TEST_F(ShotBudget, AFoulAfterTheLastTargetTakesTheClearsMomentBack) {
    store().SetInt("BSPercentage", 0);
    store().SetInt("LevelIndex", 12);
    for (bool level : {false, true}) {
        SCOPED_TRACE(level ? "level" : "section");
        LoadLevel();
        if (level) {
            ClearSection();
            ClearSection();
        }
        SinkAllTargets();
        // The foul comes in the same frame as the clear, before any step, so the celebration has
        // to be taken down by the foul itself and not by its own timer.
        Enter(Pocket(), cue->gameObject(), 1.0f);
        EXPECT_TRUE(budget->sectionFailed());
        EXPECT_FALSE(budget->SectionClearBanner->activeSelf());
        EXPECT_FALSE(levels->LevelClearBanner->activeSelf());
        EXPECT_FALSE(levels->LevelClearConfetti->playing());
        // 130 frames outlast the two-second wait for the level-complete panel, which shows that
        // the pending completion was cancelled and not merely hidden.
        t.Step(130);
        EXPECT_FALSE(levels->LevelComplete->activeSelf());
        EXPECT_TRUE(budget->FailedPanel->activeSelf());
        EXPECT_EQ(store().GetInt("LevelIndex", 0), 12);
    }
}

}  // namespace
}  // namespace df
