/*
 * Checks how a level is put together from the stored numbers: which templates may be drawn, what
 * finishing a level stores and pays, which skin the cue ball wears, and what is played when no
 * templates can be found. Most tests write the settings store first and then load the level,
 * because the scene picks up its level, coins and skin from there.
 */
#include <set>

#include "assets/DiscSkin.h"
#include "levels/LevelFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace df {
namespace {

TEST(LevelBands, LevelNumbersDrawFromTheirBands) {
    struct Case {
        std::int32_t level;
        int first;
        int end;
    };
    // A band includes first and excludes end, and neighbouring bands overlap: level 21 can still
    // draw templates 15 to 19, which level 20 can draw too. Levels below 1 use the first band and
    // those above 100 the whole range.
    const Case cases[] = {{-3, 0, 20},   {0, 0, 20},    {1, 0, 20},    {20, 0, 20},
                          {21, 15, 50},  {50, 15, 50},  {51, 45, 100}, {100, 45, 100},
                          {101, 0, 100}, {5000, 0, 100}};
    for (const Case& c : cases) {
        LevelManager::Band band = LevelManager::BandFor(c.level);
        EXPECT_EQ(band.first, c.first) << c.level;
        EXPECT_EQ(band.end, c.end) << c.level;
    }
}

class LevelBuilder : public test::LevelFixture {};

TEST_F(LevelBuilder, ThreePairwiseDifferentTemplatesFromTheBand) {
    store().SetInt("LevelIndex", 30);
    LoadLevel();
    // The draw is random, so it is repeated. Each finished level also raises the stored number,
    // which passes 50 along the way, yet the draws must stay in the band of level 30.
    for (int round = 0; round < 25; ++round) {
        const auto& drawn = levels->drawnTemplates();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
        for (int index : drawn) {
            EXPECT_GE(index, 15);
            EXPECT_LT(index, 50);
        }
        levels->NextLevelLoad();
        t.Step();
    }
}

TEST_F(LevelBuilder, FinishingLevelTwentyStoresTwentyOneAndPaysThirty) {
    store().SetInt("LevelIndex", 20);
    store().SetInt("Currency", 70);
    LoadLevel();
    levels->NextLevelLoad();
    EXPECT_EQ(store().GetInt("LevelIndex", 0), 21);
    EXPECT_EQ(store().GetInt("Currency", 0), 100);
    EXPECT_TRUE(levels->LevelComplete->activeSelf());
    EXPECT_EQ(levels->CurrentLevelIndexText->text, "20");
    EXPECT_EQ(levels->NextLevelIndexText->text, "21");
    EXPECT_EQ(levels->currncyText->text, "100");
    for (int index : levels->drawnTemplates()) {
        EXPECT_LT(index, 20) << "the band stays the one the scene was entered at";
    }
    // The sections are counted a frame later, when the finished level's three have been removed
    // and only the new three remain.
    t.Step();
    EXPECT_EQ(levels->sectionparent->transform().childCount(), 3) << "the old sections are gone";
    levels->LoadNext();
    EXPECT_FALSE(levels->LevelComplete->activeSelf());
}

TEST_F(LevelBuilder, AFreshStoreShowsLevelOneNextTwoAndTenCoins) {
    LoadLevel();
    EXPECT_EQ(budget->CurrentLevel->text, "1");
    EXPECT_EQ(budget->NextLevel->text, "2");
    EXPECT_EQ(budget->CurrencyText->text, "10");
    EXPECT_EQ(budget->ShotAttemps->text, "3");
    EXPECT_EQ(budget->shotsRemaining, 3);
    levels->NextLevelLoad();
    // Nothing was stored before, so the reward of 30 is added to the 10 coins shown by default,
    // not to zero.
    EXPECT_EQ(store().GetInt("Currency", 0), 40);
}

TEST_F(LevelBuilder, TheChosenSkinDressesTheCueBallAndAStrayNumberFallsBackToSkinZero) {
    store().SetInt("ActiveSkinIndex", 7);
    LoadLevel();
    auto* sprite = cue->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(DiscSkin::FromKey(sprite->sprite).has_value());
    EXPECT_EQ(sprite->sprite, levels->DiscSkinSprites[7].Key());
    store().SetInt("ActiveSkinIndex", 100000);
    // The skin number is read from the store again on each call, so both stray values, too high
    // and negative, are tried without reloading the level.
    levels->SetPlayerSkin();
    EXPECT_EQ(sprite->sprite, levels->DiscSkinSprites[0].Key());
    store().SetInt("ActiveSkinIndex", -4);
    levels->SetPlayerSkin();
    EXPECT_EQ(sprite->sprite, levels->DiscSkinSprites[0].Key());
    EXPECT_FLOAT_EQ(levels->BreakPoint->value(), 0.5f);
}

TEST_F(LevelBuilder, ABonusSuccessShowsTheAmountForTwoSeconds) {
    store().SetInt("BSAmount", 250);
    LoadLevel();
    levels->BonusSuccess();
    EXPECT_TRUE(levels->BonusPanel->activeSelf());
    t.Step(60);  // the amount counts up to its value
    EXPECT_EQ(levels->BonusAmountTExt->text, "250");
    // 60 and 59 frames make 119, one short of two seconds; two more pass the end.
    t.Step(59);
    EXPECT_TRUE(levels->BonusPanel->activeSelf());
    t.Step(2);
    EXPECT_FALSE(levels->BonusPanel->activeSelf());
}

TEST(LevelBuilderData, AMissingSectionFolderStillGivesAPlayableLevel) {
    // Declared before the engine so that the folder outlives it.
    test::TempDir empty;
    EngineConfig config;
    config.ads = "none";
    config.dataDir = empty.path();
    test::TestEngine t(config);
    t.Load("Game", GameScene::Build);
    t.Step(3);
    EXPECT_TRUE(t.engine().log().Contains("No usable section templates: playing a plain section"));
    EXPECT_EQ(t.scene().FindGameObjectsWithTag("Target").size(), 1u);
    ASSERT_NE(t.scene().Find("Pocket"), nullptr);
    EXPECT_NE(t.scene().FindComponent<Hole>("Pocket"), nullptr);
}

}  // namespace
}  // namespace df
