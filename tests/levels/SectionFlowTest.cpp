/*
 * Plays whole sections in the assembled level scene and checks the handover from one to the next
 * and from the last to a new level. Sections are cleared through the fixture's helpers, which sink
 * the targets and step past the two-second wait. The tests then read the section markers, shot
 * budget, cue ball, stored progress and advert log. The last group stops while a reward panel is
 * counting, to catch its coins in motion.
 */
#include "levels/CoinCountUp.h"
#include "levels/LevelFixture.h"
#include "platform/audio/AudioSource.h"

namespace df {
namespace {

class SectionFlow : public test::LevelFixture {
  protected:
    // A marker is green once its section is cleared and white again when a new level starts.
    Color Marker(int i) {
        return budget->CurSections[static_cast<std::size_t>(i)]->GetComponent<Image>()->color;
    }
};

TEST_F(SectionFlow, ThreeSectionsThenTheNextLevelWithMarkersRefillsAndAdverts) {
    WithAdManager();
    LoadLevel();
    ASSERT_TRUE(sequence->Sections[0]->activeSelf());
    EXPECT_FALSE(sequence->Sections[1]->activeSelf());
    EXPECT_FALSE(sequence->Sections[2]->activeSelf());
    // Loading may already have asked for adverts, so the later counts are taken relative to this
    // one.
    std::size_t adverts = Interstitials();

    // Lowered from the full budget so that the refill to 3 on the next section can be seen.
    budget->shotsRemaining = 1;
    ClearSection();
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_TRUE(sequence->Sections[1]->activeSelf());
    EXPECT_FALSE(sequence->Sections[0]->activeSelf());
    EXPECT_EQ(Marker(0), Color(0, 1, 0, 1));
    EXPECT_EQ(budget->shotsRemaining, 3);
    EXPECT_EQ(Interstitials(), adverts + 1);

    ClearSection();
    EXPECT_EQ(sequence->sectionIndex(), 2);
    EXPECT_EQ(Marker(1), Color(0, 1, 0, 1));
    EXPECT_EQ(Interstitials(), adverts + 2);

    // The third clear ends the level: the section wraps to 0, the level becomes 2 and the 30 coin
    // reward brings the balance to 40. With one advert request for each earlier section and two
    // here, the total is 1 + 1 + 2 = 4.
    ClearSection();
    EXPECT_EQ(sequence->sectionIndex(), 0);
    EXPECT_EQ(store().GetInt("LevelIndex", 0), 2);
    EXPECT_EQ(store().GetInt("Currency", 0), 40);
    EXPECT_EQ(Interstitials(), adverts + 4) << "a level change asks twice";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Marker(i), Color::White());
    }
    EXPECT_EQ(budget->CurrentLevel->text, "2");
    EXPECT_EQ(budget->NextLevel->text, "3");
    EXPECT_TRUE(levels->Section1->activeSelf());
    EXPECT_FALSE(levels->Section2->activeSelf());
}

TEST_F(SectionFlow, EverySectionStartsWithTheCueBallAtRestOnItsSpotAndNoStrokes) {
    LoadLevel();
    // Off its spot and rolling slowly away from the lesson's pocket.
    cue->transform().SetPosition({1.5f, 2.0f, 0});
    cue->rig->SetVelocity({0, -1});
    // Everything a new section must reset is put wrong first: position, speed, permission to shoot
    // and stroke count.
    cue->AllowShot(false);
    gm->SetStroke(0, 2);
    ClearSection();
    EXPECT_TRUE(cue->gameObject()->activeSelf());
    EXPECT_TRUE(cue->canHit());
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
    EXPECT_EQ(budget->StrokText->text, "0");
    Vector3 at = cue->transform().position();
    EXPECT_NEAR(at.y, -3.3f, 1e-3f);
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    // The scene keeps running for a few steps after the change of section, so rest is checked with
    // a small tolerance.
    EXPECT_LT(cue->rig->velocity().Magnitude(), 0.1f);
}

TEST_F(SectionFlow, AfterABonusSuccessTheNextSectionGetsItsCueBallBack) {
    store().SetInt("BSPercentage", 99);
    LoadLevel();
    SinkAllTargets();
    CountShot();  // the bonus shot
    // On a bonus success the cue ball itself drops into the pocket and is switched off, so the
    // next section has to switch it on before it can be found by its tag.
    Enter(Pocket(), cue->gameObject(), 1.0f);
    EXPECT_FALSE(cue->gameObject()->activeSelf());
    t.Step(125);
    EXPECT_EQ(sequence->sectionIndex(), 1);
    EXPECT_TRUE(cue->gameObject()->activeSelf());
    EXPECT_EQ(t.scene().FindWithTag("Ball"), cue->gameObject());
    // The break line gets time to pick up the returned ball, since its flag is updated as the
    // scene runs.
    t.Step(40);
    EXPECT_TRUE(breakLine->IsBreakPoint) << "the break line found the ball again";
}

// The panels that pay count the coins up, with a burst of coins and a chime:
// the level-complete panel (false) and the bonus panel (true).
class RewardPanel : public SectionFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardPanel, CountsItsCoinsUpWithABurstAndAChime) {
    bool bonus = GetParam();
    // The level-complete case uses a chance of 0 so that no bonus shot comes between its three
    // clears.
    store().SetInt("BSPercentage", bonus ? 99 : 0);
    store().SetInt("BSAmount", 300);
    LoadLevel();
    if (bonus) {
        SinkAllTargets();
        CountShot();
        Enter(Pocket(), cue->gameObject(), 1.0f);
    } else {
        ClearSection();
        ClearSection();
        SinkAllTargets();
        // One step past the two seconds, so the panel has just opened. ClearSection would step
        // further and use up part of the count.
        t.Step(121);
    }
    CoinCountUp* count = bonus ? levels->BonusRewardCount : levels->LevelRewardCount;
    ASSERT_TRUE(count->counting());
    EXPECT_LT(count->shown(), bonus ? 300 : 30);
    EXPECT_EQ(count->chime->playCount(), 1);
    EXPECT_TRUE(count->coins.front()->gameObject()->activeSelf());
    // After 10 steps the count has begun and after 70 it has finished. Only then does the label
    // show the full amount, and the coins are put away again.
    t.Step(10);
    EXPECT_GT(count->shown(), 0);
    t.Step(60);
    EXPECT_FALSE(count->counting());
    EXPECT_EQ(count->label->text, bonus ? "300" : "<b>+30</b> coins");
    EXPECT_FALSE(count->coins.front()->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(LevelOrBonus, RewardPanel, ::testing::Bool());

}  // namespace
}  // namespace df
