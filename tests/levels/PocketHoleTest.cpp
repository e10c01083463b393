/*
 * Drops targets and the cue ball into holes by hand and checks what follows: the count of pocketed
 * targets, the refilled shot budget, the bonus shot and its pay, and the clearing or failing of
 * the section. Stored settings that a test depends on are written before the level loads. Enter
 * then sets a speed and calls the trigger handler directly, so no ball has to roll there. Delayed
 * results are reached by stepping the engine, at 60 steps to the second.
 */
#include <tuple>

#include "levels/LevelFixture.h"

namespace df {
namespace {

class PocketHole : public test::LevelFixture {};

// The limit itself is excluded: at exactly 20 the target stays in play and the count stays 0, at
// 19.99 it is taken and the count becomes 1. A refused target stays active, so the same one serves
// for both entries.
TEST_F(PocketHole, TargetsCountOnlyBelowTwentyUnitsPerSecond) {
    LoadLevel();
    Hole* hole = Pocket();
    GameObject* target = Targets().front();
    Enter(hole, target, 20.0f);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(hole->pocketed(), 0);
    Enter(hole, target, 19.99f);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(hole->pocketed(), 1);
}

TEST_F(PocketHole, ATargetBeforeTheLastRefillsTheBudget) {
    LoadLevel();
    Hole* hole = Pocket();
    // With three targets required, the first one in cannot be the last, so the hole refills the
    // budget instead of clearing the section.
    hole->NoOfTargetBalls = 3;
    // Two strokes are marked as used, on the player and on the label, so that the refill has
    // something to undo: strokes go from 2 to 0 and shotsRemaining ends at 3.
    gm->SetStroke(0, 2);
    budget->StrokText->text = "2";
    budget->UpdateShotAttemptsUI();
    Enter(hole, Targets().front(), 1.0f);
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    EXPECT_EQ(budget->StrokText->text, "0");
    EXPECT_EQ(budget->shotsRemaining, 3);
    EXPECT_FALSE(budget->IsBallEnter);
}

TEST_F(PocketHole, TheLastTargetClearsTheSectionAfterTwoSeconds) {
    // A chance of 0, with the lesson already marked as taught by LoadLevel, rules out a bonus shot
    // and leaves only the plain two-second clear to time.
    store().SetInt("BSPercentage", 0);
    LoadLevel();
    SinkAllTargets();
    EXPECT_TRUE(budget->IsBallEnter);
    // The checks straddle both one-second marks: 59 steps is just short of the first and 61 just
    // past it, 119 is just short of the second and 122 just past it.
    t.Step(59);
    EXPECT_FALSE(glide->Isend);
    t.Step(2);
    EXPECT_TRUE(glide->Isend) << "the closing glide starts after 1 s";
    EXPECT_EQ(sequence->sectionIndex(), 0);
    t.Step(58);
    EXPECT_EQ(sequence->sectionIndex(), 0);
    t.Step(3);
    EXPECT_EQ(sequence->sectionIndex(), 1);
}

// The first cleared section ever teaches the bonus shot: it comes whatever the chance, with
// a line that says why, and never again after that, also in a later run.
TEST_F(PocketHole, TheFirstClearGrantsTheBonusShotOnceWhateverTheChance) {
    // At a chance of 0 the roll can never grant a shot, so the one seen below must come from the
    // unset BonusShotTaught mark.
    store().SetInt("BSPercentage", 0);
    LoadLevel(false);
    SinkAllTargets();
    EXPECT_TRUE(Pocket()->bonusShot());
    EXPECT_TRUE(budget->BonusShotPanel->activeSelf());
    EXPECT_EQ(budget->BonusShotLesson->text, "Your first clear earns a bonus shot!");
    EXPECT_EQ(budget->shotsRemaining, 1);
    EXPECT_EQ(store().GetInt("BonusShotTaught", 0), 1);

    LoadLevel(false);  // the stored mark outlives the scene
    SinkAllTargets();
    EXPECT_FALSE(Pocket()->bonusShot());
    EXPECT_FALSE(budget->BonusShotPanel->activeSelf());
}

TEST_F(PocketHole, TheBonusRollFollowsTheStoredPercentage) {
    struct Case {
        int percentage;
        int minGranted;
        int maxGranted;
    };
    // Over 990 seeded rolls: never, about 2 in 99, always.
    const Case cases[] = {{0, 0, 0}, {2, 8, 35}, {99, 990, 990}, {150, 990, 990}};
    for (const Case& c : cases) {
        // A separate engine for each percentage keeps stored settings and random state from
        // carrying over between cases. LoadLevel is not used here, so the taught mark is set by
        // hand below; otherwise a first clear would be granted even at 0.
        test::TestEngine local(Quiet());
        local.engine().settings().SetInt("BSPercentage", c.percentage);
        local.engine().settings().SetInt("BonusShotTaught", 1);
        local.Load("Game", GameScene::Build);
        local.Step();
        int granted = 0;
        for (int roll = 0; roll < 990; ++roll) {
            // A new hole for each roll starts with nothing pocketed and no bonus shot granted, and
            // needing just one target makes every entry a last target, which is what triggers the
            // roll. At 2 percent, 990 rolls should grant about 990 * 2 / 99 = 20, well inside 8 to
            // 35.
            auto* pocket = local.scene().CreateObject("Pocket");
            auto* hole = pocket->AddComponent<Hole>();
            hole->NoOfTargetBalls = 1;
            hole->gamemanager = local.scene().FindComponent<GameManager>("_GameManager");
            GameObject* target = local.scene().FindWithTag("Target");
            target->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
            hole->OnTriggerEnter2D(*target->GetComponent<Collider2D>());
            granted += hole->bonusShot() ? 1 : 0;
            // The hole switched the target off, so it is switched on again for the next roll to
            // find and use.
            target->SetActive(true);
            local.scene().DestroyImmediate(pocket);
        }
        EXPECT_GE(granted, c.minGranted) << c.percentage;
        EXPECT_LE(granted, c.maxGranted) << c.percentage;
    }
}

TEST_F(PocketHole, TheCueBallOnABonusShotPaysOnceAndClearsTheSection) {
    store().SetInt("BSPercentage", 99);
    store().SetInt("Currency", 5);
    store().SetInt("BSAmount", 100);
    LoadLevel();
    SinkAllTargets();
    EXPECT_TRUE(budget->BonusShotPanel->activeSelf());
    // The grant leaves exactly one shot out of three, which is the same as two strokes used.
    EXPECT_EQ(budget->shotsRemaining, 1);
    EXPECT_EQ(gm->Players()[0].curStroke, 2);
    // Counting a stroke after the grant is what tells the bonus shot from the shot that sank the
    // last target. Without it the cue ball going in would be a foul.
    CountShot();  // the bonus shot
    Enter(Pocket(), cue->gameObject(), 1.0f);
    EXPECT_EQ(store().GetInt("Currency", 0), 105);
    EXPECT_TRUE(levels->BonusPanel->activeSelf());
    EXPECT_EQ(levels->currncyText->text, "105");
    // The delayed clear runs during these steps. The balance must still be 5 + 100 = 105
    // afterwards, so the payment belongs to the entry alone.
    t.Step(125);
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_EQ(store().GetInt("Currency", 0), 105) << "paid once";
}

TEST_F(PocketHole, TheCueFollowingTheLastTargetInIsAFoulEvenWhenABonusShotWasGranted) {
    store().SetInt("BSPercentage", 99);
    store().SetInt("Currency", 5);
    LoadLevel();
    SinkAllTargets();
    ASSERT_TRUE(budget->BonusShotPanel->activeSelf());
    Enter(Pocket(), cue->gameObject(), 1.0f);  // same shot: no bonus shot was taken
    EXPECT_EQ(store().GetInt("Currency", 0), 5);
    EXPECT_FALSE(levels->BonusPanel->activeSelf());
    // Long enough for both the two-second clear and the failure panel to have come, so it shows
    // that the foul cancels the advance as well as opening the panel.
    t.Step(130);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_FALSE(budget->BonusShotPanel->activeSelf());
    EXPECT_EQ(sequence->sectionIndex(), 0);
}

// The last target in, then a fall on the same shot: the section fails and the
// level neither advances nor pays, on any section.
class PocketHoleLateFall : public PocketHole,
                           public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(PocketHoleLateFall, FailsTheSectionAndNothingAdvancesOrPays) {
    auto [section, hazard] = GetParam();
    store().SetInt("BSPercentage", 0);
    LoadLevel();
    for (int i = 0; i < section; ++i) {
        ClearSection();
    }
    ASSERT_EQ(sequence->sectionIndex(), section);
    // The same default of 10 is used for both reads, so an account that was never written compares
    // equal to itself.
    int coins = store().GetInt("Currency", 10);
    SinkAllTargets();
    // Half a second after the last target the section is still waiting to clear, so the fall lands
    // while the advance is pending.
    t.Step(30);
    if (hazard) {
        auto* hazardObject = t.scene().CreateObject("Hazard");
        hazardObject->SetTag("DeathHole");
        Enter(hazardObject->AddComponent<Hole>(), cue->gameObject(), 3.0f);
    } else {
        Enter(Pocket(), cue->gameObject(), 3.0f);
    }
    t.Step(200);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_FALSE(levels->LevelComplete->activeSelf());
    EXPECT_EQ(sequence->sectionIndex(), section);
    EXPECT_EQ(store().GetInt("LevelIndex", 1), 1);
    EXPECT_EQ(store().GetInt("Currency", 10), coins);
    budget->Restart();
    t.Step(2);
    // The manager is looked up again because budget was found before the restart and belongs to
    // the earlier scene.
    EXPECT_EQ(t.scene().Find("UIGameManager")->GetComponent<UIGameManager>()->CurrentLevel->text,
              "1")
        << "trying again plays the same level";
}

// Four runs: the first section and the last, each with the fall into the pocket and into a hazard.
// Section 2 matters because clearing it would complete the level and pay.
INSTANTIATE_TEST_SUITE_P(SectionsAndHoles, PocketHoleLateFall,
                         ::testing::Combine(::testing::Values(0, 2), ::testing::Bool()));

TEST_F(PocketHole, AFoulOpensTheFailurePanelAfterOneSecondAndATenth) {
    LoadLevel();
    Enter(Pocket(), cue->gameObject(), 2.0f);
    EXPECT_FALSE(cue->gameObject()->activeSelf());
    // The panel is due after 1.1 s, or 66 steps: 65 is just too early and 69 is just past it.
    t.Step(65);
    EXPECT_FALSE(budget->FailedPanel->activeSelf());
    t.Step(4);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
    EXPECT_EQ(budget->CurrentLevelFailed->text, "1");
    EXPECT_EQ(budget->NextLevelFailed->text, "2");
}

TEST_F(PocketHole, AHazardFailsWhateverFallsInAtAnySpeed) {
    LoadLevel();
    Hole* hole = Pocket();
    auto* hazardObject = t.scene().CreateObject("Hazard", &hole->transform());
    hazardObject->SetTag("DeathHole");
    auto* hazard = hazardObject->AddComponent<Hole>();
    GameObject* target = Targets().front();
    // A speed of 45 is far above the pocket's limit of 20, yet the hazard takes the target. It
    // fails the section without adding to the pocketed count.
    Enter(hazard, target, 45.0f);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(hazard->pocketed(), 0);
    t.Step(70);
    EXPECT_TRUE(budget->FailedPanel->activeSelf());
}

}  // namespace
}  // namespace df
