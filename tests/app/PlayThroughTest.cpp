/*
 * Plays the game from end to end through a test engine, with no window code involved, and judges
 * it by the scene reached, the log and the settings store. Two tests feed recorded input to a
 * Runner; the third lets AutoPlayer supply the input frame by frame. In each, the engine comes
 * first, then the scene, then the runner, and the expectations read what the run left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AutoPlayer.h"
#include "app/Runner.h"
#include "course/GameUI.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "support/CoursePlayOf.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// From the hand-over keys the course menu writes, a recorded round of Meadow for two players
// through every hole to the course menu.
TEST(PlayThrough, ARecordedTwoPlayerRoundEndsAtTheCourseMenu) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    CourseHandOver::WriteMultiplayer(store, "Meadow", {"Ann", "Bob"});
    // The round ends by leaving for a scene named Menu, so an empty one is enough to show that it
    // got there.
    t.engine().scenes().Add("Menu", [](Scene&) {});
    t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
    std::string error;
    auto script = InputScript::Load(
        std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/app/data/meadow-ann-and-bob.txt",
        error);
    ASSERT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    // The condition ends the run as soon as the menu is up; 60 * 60 * 3 is a limit of 10800
    // frames, three minutes at 60 a second. A stuck round therefore ends too, and the scene name
    // check below reports it.
    runner.Run(60 * 60 * 3, [&t] { return t.scene().name() == "Menu"; });

    EXPECT_EQ(t.scene().name(), "Menu");
    const Log& log = t.engine().log();
    for (const char* line :
         {"Hole 1: Ann 1 (Birdie)", "Hole 1: Bob 1 (Birdie)", "Hole 2: Ann 2 (Par)",
          "Hole 3: Bob 1 (Birdie)", "Hole 6: Ann 3 (Par)", "Course complete: Ann 17, Bob 17"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_EQ(store.GetString("Player1Name"), "Bob") << "the hand-over is left as it was";
}

// From launch through the main menu's COURSES and the course menu, by recorded taps and
// typing, to a three-player round of Meadow.
TEST(PlayThrough, FromLaunchThroughTheCourseMenuToThreeNamedPlayers) {
    EngineConfig config;
    config.ads = "none";
    test::TestEngine t(config);
    RegisterScenes(t.engine().scenes());
    t.engine().scenes().LoadScene(0);
    t.engine().scenes().ApplyPending();
    std::string error;
    auto script = InputScript::Load(
        std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/app/data/launch-to-three-players.txt",
        error);
    ASSERT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    // This run has no stop condition: it plays 760 frames, and the checks see whatever state the
    // recording has led to by then.
    runner.Run(760);

    ASSERT_EQ(t.scene().name(), "Game");
    EXPECT_EQ(t.scene().intent(), GameScene::kCourseIntent);
    SettingsStore& store = t.engine().settings();
    EXPECT_EQ(store.GetString("Course"), "Meadow");
    EXPECT_EQ(store.GetInt("IsMultiplayer"), 1);
    EXPECT_EQ(store.GetInt("PlayerCount"), 3);
    auto* gm = t.scene().Find("_GameManager")->GetComponent<GameManager>();
    const char* names[] = {"Ann", "Bob", "Cy"};
    ASSERT_EQ(gm->Players().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetString("Player" + std::to_string(i) + "Name"), names[i]);
        Text* tag = PlayOf(*gm).ui->playerNameTags[i];
        EXPECT_EQ(tag->text, names[i]);
        EXPECT_TRUE(tag->gameObject()->activeInHierarchy());
    }
    EXPECT_FALSE(PlayOf(*gm).ui->playerNameTags[3]->gameObject()->activeSelf());
}

TEST(PlayThrough, TheBuiltInPlayerFinishesLevelOneFromAFreshStore) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    t.Load("Game", GameScene::Build);
    AutoPlayer player(t.engine());
    Runner runner(t.engine());
    // The source holds the player by reference. The player is declared before the runner, so it is
    // destroyed after it.
    runner.AddSource([&player](std::int64_t frame, Input& input) { player.Feed(frame, input); });
    SettingsStore& store = t.engine().settings();
    // A fresh store has no LevelIndex, and the default of 1 stands for the first level until the
    // game writes 2.
    runner.Run(60 * 60 * 10, [&store] { return store.GetInt("LevelIndex", 1) >= 2; });

    EXPECT_EQ(store.GetInt("LevelIndex", 1), 2);
    int currency = store.GetInt("Currency", 10);
    // 10 to start, 30 for the level, and 100 for every bonus shot sunk.
    EXPECT_GE(currency, 40);
    // Taking off the sure 40 leaves the bonus money: 240 leaves 200, two bonus shots, while 95
    // would leave 55 and fail.
    EXPECT_EQ((currency - 40) % 100, 0) << currency;
    EXPECT_GT(player.shotsTaken(), 2);
}

}  // namespace
}  // namespace df
