// The built-in player plans with the section solver: on the gentle levels
// every shot it takes is a solved one (or the bonus shot), and it clears
// level after level without a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "support/CoursePlayOf.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(AutoPlayer, ClearsThreeLevelsWithSolvedShotsAndNoRestart) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    t.Load("Game", GameScene::Build);
    AutoPlayer player(t.engine());
    Runner runner(t.engine());
    runner.AddSource([&player](std::int64_t frame, Input& input) { player.Feed(frame, input); });
    SettingsStore& store = t.engine().settings();
    runner.Run(60 * 60 * 20, [&store] { return store.GetInt("LevelIndex", 1) >= 4; });
    runner.Run(2);  // the player notes the clear on its next frame

    EXPECT_EQ(store.GetInt("LevelIndex", 1), 4);
    const auto& lines = t.engine().log().Lines();
    auto count = [&lines](const std::string& word) {
        return std::count_if(lines.begin(), lines.end(), [&word](const std::string& l) {
            return l.rfind("autoplay:", 0) == 0 && l.find(word) != std::string::npos;
        });
    };
    EXPECT_EQ(count("restarted"), 0);
    EXPECT_EQ(count("cleared at frame"), 3);
    // Nine sections, at least a shot each; none fell back on ghost aiming.
    EXPECT_GE(player.shotsTaken(), 9);
    EXPECT_EQ(player.solvedShots() + player.bonusShots(), player.shotsTaken());
}

// On a course it plans with the course solver for whoever's turn it is and shoots by pointer
// drags alone: every stroke on the scoreboard is one of its drags, and every hole drops
// within its par + 1 (the solver proved each par so). Off the frame, as in a window, the
// frames go on while it thinks and the plans it brings back play as well.
TEST(AutoPlayer, PlaysEveryPlayerOfAHotSeatCourseToTheEnd) {
    for (bool offFrame : {false, true}) {
        SCOPED_TRACE(offFrame ? "planned off the frame" : "planned on the frame");
        EngineConfig config;
        config.ads = "instant";
        test::TestEngine t(config);
        SettingsStore& store = t.engine().settings();
        store.SetString("Course", "Meadow");
        store.SetInt("IsMultiplayer", 1);
        store.SetInt("PlayerCount", 2);
        store.SetString("Player0Name", "Ann");
        store.SetString("Player1Name", "Bob");
        Scene& scene = t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
        auto* gm = scene.Find("_GameManager")->GetComponent<GameManager>();
        AutoPlayer player(t.engine());
        player.SetPlanOffFrame(offFrame);
        Runner runner(t.engine());
        int framesWhilePlanning = 0;
        int framesOfPlay = 0;
        runner.AddSource([&](std::int64_t frame, Input& input) {
            player.Feed(frame, input);
            if (player.planning()) {
                // Headless frames outrun the planner: pace them while it thinks, and count
                // only the frames of play against the limit, so a slow machine is no failure.
                ++framesWhilePlanning;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else {
                ++framesOfPlay;
            }
        });
        runner.Run(std::int64_t{60} * 60 * 60,
                   [&] { return FlowOf(*gm).courseFinished || framesOfPlay >= 60 * 60 * 10; });

        ASSERT_TRUE(FlowOf(*gm).courseFinished);
        ASSERT_TRUE(FlowOf(*gm).course && FlowOf(*gm).course->holes);
        int strokes = 0;
        for (const Player& p : gm->Players()) {
            SCOPED_TRACE(p.name);
            ASSERT_EQ(p.scores.size(), FlowOf(*gm).course->holes->size());
            for (std::size_t k = 0; k < p.scores.size(); ++k) {
                EXPECT_GE(p.scores[k], 1) << "hole " << k + 1;
                EXPECT_LE(p.scores[k], (*FlowOf(*gm).course->holes)[k].par + 1) << "hole " << k + 1;
                strokes += p.scores[k];
            }
        }
        EXPECT_EQ(player.shotsTaken(), strokes);
        if (offFrame) {
            EXPECT_GT(framesWhilePlanning, 0);
        } else {
            EXPECT_EQ(framesWhilePlanning, 0) << "on the frame, a plan is done when asked for";
        }
    }
}

// Off the frame the game keeps stepping while the solver thinks on its own
// thread, and the plans it brings back still clear the level.
TEST(AutoPlayer, PlanningOffTheFrameKeepsTheFramesGoingAndStillClears) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    t.Load("Game", GameScene::Build);
    AutoPlayer player(t.engine());
    player.SetPlanOffFrame(true);
    Runner runner(t.engine());
    int framesWhilePlanning = 0;
    runner.AddSource([&](std::int64_t frame, Input& input) {
        player.Feed(frame, input);
        framesWhilePlanning += player.planning() ? 1 : 0;
    });
    SettingsStore& store = t.engine().settings();
    runner.Run(60 * 60 * 10, [&store] { return store.GetInt("LevelIndex", 1) >= 2; });

    EXPECT_EQ(store.GetInt("LevelIndex", 1), 2);
    EXPECT_GT(framesWhilePlanning, 0);
    EXPECT_GE(player.shotsTaken(), 3);
    EXPECT_EQ(player.solvedShots() + player.bonusShots(), player.shotsTaken());
    const auto& lines = t.engine().log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("restarted") != l.npos; }),
              0);
}

}  // namespace
}  // namespace df
