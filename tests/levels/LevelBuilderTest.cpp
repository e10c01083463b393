/*
 * Checks how the level manager picks section templates, stores progress and updates its panels.
 * The first tests call the band and climb parsing functions directly, without a scene. The fixture
 * tests write settings to the store first, then call LoadLevel, then drive the level manager and
 * read back its drawn templates, the store and the on-screen texts. WindowOf turns a level's band
 * into the set of templates it may draw, and several tests share it. The last test builds its own
 * engine, because it needs a different data folder.
 */
#include <set>
#include <string>
#include <vector>

#include "assets/DiscSkin.h"
#include "levels/FirstLessons.h"
#include "levels/LevelFixture.h"
#include "levels/SectionClimb.h"
#include "platform/render/SpriteRenderer.h"

namespace df {
namespace {

// A level draws from eight places of the climb that move on one place a level.
TEST(LevelBands, LevelNumbersDrawFromTheirWindowOfTheClimb) {
    struct Case {
        std::int32_t level;
        int first;
        int end;
    };
    // The end is one past the last place, so level 20 covers places 19 to 26. The window stops
    // moving at level 93, where it reaches the end of the climb, and level 100 still gets 92 to
    // 99. From 101 the whole climb is open, while zero and negative levels get the window of level
    // 1.
    const Case cases[] = {{-3, 0, 8},     {0, 0, 8},     {1, 0, 8},     {2, 1, 9},
                          {20, 19, 27},   {21, 20, 28},  {92, 91, 99},  {93, 92, 100},
                          {100, 92, 100}, {101, 0, 100}, {5000, 0, 100}};
    for (const Case& c : cases) {
        LevelManager::Band band = LevelManager::BandFor(c.level);
        EXPECT_EQ(band.first, c.first) << c.level;
        EXPECT_EQ(band.end, c.end) << c.level;
    }
}

TEST(LevelBands, TheClimbIsEveryTemplateOnceOrTheTemplateOrder) {
    struct Case {
        const char* text;
        bool accepted;
    };
    std::string reversed = "# easiest first\n";
    for (int i = 99; i >= 0; --i) {
        reversed += std::to_string(i) + (i % 10 == 0 ? "\n" : " ");
    }
    // The text ends in "1 0" and a newline, so cutting at the last space drops just the 0 and
    // leaves 99 numbers.
    std::string missing = reversed.substr(0, reversed.rfind(' '));  // 0 left out
    std::string doubled = reversed + " 5";
    // The cases hold bare pointers into the three strings above, so those strings must stay alive
    // and unchanged while the loop runs.
    const Case cases[] = {{reversed.c_str(), true},
                          {missing.c_str(), false},
                          {doubled.c_str(), false},
                          {"1 2 x", false},
                          {"", false}};
    for (const Case& c : cases) {
        std::string problem;
        std::vector<int> climb = SectionClimb::Parse(c.text, &problem);
        EXPECT_EQ(problem.empty(), c.accepted) << c.text;
        // A refused text still yields a usable climb of 100 entries in template order, so its
        // front is 0. An accepted one keeps the order given, here starting at 99.
        EXPECT_EQ(climb.front(), c.accepted ? 99 : 0) << c.text;
        EXPECT_EQ(climb.size(), 100u);
    }
    EXPECT_EQ(SectionClimb::Parse(SectionClimb::Write(SectionClimb::Parse(reversed))),
              SectionClimb::Parse(reversed));
    std::string problem;
    SectionClimb::Read(std::string(DISCFALL_SOURCE_DIR) + "/data/sections/climb.txt", &problem);
    EXPECT_EQ(problem, "") << "the shipped climb";
}

class LevelBuilder : public test::LevelFixture {};

// The templates of a level's window of the climb.
std::set<int> WindowOf(const LevelManager& levels, int level) {
    LevelManager::Band band = LevelManager::BandFor(level);
    std::set<int> out;
    for (int place = band.first; place < band.end; ++place) {
        // The band holds places in the climb, not template numbers, so each place is looked up. A
        // place beyond the climb makes at() throw.
        out.insert(levels.climb.at(static_cast<std::size_t>(place)));
    }
    return out;
}

TEST_F(LevelBuilder, ThreePairwiseDifferentTemplatesFromTheLevelsWindow) {
    // The level has to be in the store before LoadLevel, since the first draw is checked against
    // the window of level 30.
    store().SetInt("LevelIndex", 30);
    LoadLevel();
    for (int level = 30; level < 55; ++level) {
        const auto& drawn = levels->drawnTemplates();
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
        std::set<int> window = WindowOf(*levels, level);
        for (int index : drawn) {
            EXPECT_EQ(window.count(index), 1u) << "level " << level << ", template " << index;
        }
        // Exactly one call a pass keeps the manager's level equal to the loop counter, which picks
        // the window to compare with.
        levels->NextLevelLoad();
        t.Step();
    }
}

// Levels 1 to 5 play their three lessons in order and name the idea under the top bar; the
// climb's window takes over at level 6 and the line goes.
TEST_F(LevelBuilder, TheFirstFiveLevelsPlayTheirLessonsAndNameTheirIdea) {
    LoadLevel();
    std::set<std::string> hints;
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& drawn = levels->drawnTemplates();
        if (level <= FirstLessons::kLevels) {
            // Each lesson level owns three consecutive templates: level 1 starts at
            // kFirstTemplate, level 2 at kFirstTemplate + 3.
            int first = FirstLessons::kFirstTemplate + 3 * (level - 1);
            EXPECT_EQ(drawn, (std::vector<int>{first, first + 1, first + 2}));
            EXPECT_TRUE(levels->LessonHint->activeSelf());
            hints.insert(levels->LessonHintText->text);
        } else {
            std::set<int> window = WindowOf(*levels, level);
            for (int index : drawn) {
                EXPECT_EQ(window.count(index), 1u) << "template " << index;
            }
            EXPECT_FALSE(levels->LessonHint->activeSelf());
        }
        levels->NextLevelLoad();
        t.Step();
    }
    // The set drops repeated texts, so a size of five means that no two lesson levels share a
    // hint.
    EXPECT_EQ(hints.size(), 5u) << "one idea a level";
    EXPECT_EQ(FirstLessons::HintFor(0), FirstLessons::HintFor(1)) << "below 1 plays as level 1";
    EXPECT_EQ(FirstLessons::HintFor(6), "");
}

TEST_F(LevelBuilder, FinishingLevelTwentyStoresTwentyOneAndPaysThirty) {
    store().SetInt("LevelIndex", 20);
    store().SetInt("Currency", 70);
    LoadLevel();
    levels->NextLevelLoad();
    // The store and the draw have already moved to level 21 while the completion panel is still
    // up. LoadNext then only has to be seen hiding the panel.
    EXPECT_EQ(store().GetInt("LevelIndex", 0), 21);
    EXPECT_EQ(store().GetInt("Currency", 0), 100);
    EXPECT_TRUE(levels->LevelComplete->activeSelf());
    EXPECT_EQ(levels->CurrentLevelIndexText->text, "20");
    EXPECT_EQ(levels->NextLevelIndexText->text, "21");
    EXPECT_EQ(levels->currncyText->text, "100");
    std::set<int> window = WindowOf(*levels, 21);
    for (int index : levels->drawnTemplates()) {
        EXPECT_EQ(window.count(index), 1u) << "the climb goes on in the same scene";
    }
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
    // The 10 coins of a fresh store plus the 30 paid for a level.
    EXPECT_EQ(store().GetInt("Currency", 0), 40);
}

TEST_F(LevelBuilder, TheChosenSkinDressesTheCueBallAndAStrayNumberFallsBackToSkinZero) {
    store().SetInt("ActiveSkinIndex", 7);
    LoadLevel();
    auto* sprite = cue->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(DiscSkin::FromKey(sprite->sprite).has_value());
    EXPECT_EQ(sprite->sprite, levels->DiscSkinSprites[7].Key());
    // Both ends of the range are tried, far above the last skin and below zero. The same renderer
    // is read again after each SetPlayerSkin, so no reload is needed.
    store().SetInt("ActiveSkinIndex", 100000);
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
    // The panel is still up after 119 steps in all and gone after 121, which leaves one step of
    // slack on either side of the two seconds, 120 steps.
    t.Step(59);
    EXPECT_TRUE(levels->BonusPanel->activeSelf());
    t.Step(2);
    EXPECT_FALSE(levels->BonusPanel->activeSelf());
}

TEST(LevelBuilderData, AMissingSectionFolderStillGivesAPlayableLevel) {
    // Declared before the engine so that the folder outlives it, as locals are destroyed in
    // reverse order.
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
