#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Runner.h"
#include "course/ComputerPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "shot/GameUI.h"
#include "support/TestEngine.h"

namespace df {
namespace {

bool Logged(const Log& log, const std::string& start) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// From the course menu, by recorded taps, typing and one person's drags: a round of Meadow
// against the computer at two levels, to the final scoreboard.
TEST(ComputerPlayer, APersonAgainstTwoComputersPlaysToTheFinalScoreboard) {
    EngineConfig config;
    config.ads = "none";
    config.seed = 7;
    test::TestEngine t(config);
    RegisterScenes(t.engine().scenes());
    t.engine().scenes().LoadScene("Menu");
    t.engine().scenes().ApplyPending();
    std::string error;
    auto script = InputScript::Load(std::filesystem::path(DISCFALL_SOURCE_DIR) /
                                        "tests/app/data/meadow-against-two-computers.txt",
                                    error);
    ASSERT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    GameManager* gm = nullptr;
    runner.Run(60 * 120, [&] {
        if (t.scene().name() != "Game") {
            return false;
        }
        gm = t.scene().Find("_GameManager")->GetComponent<GameManager>();
        return gm->courseFinished;
    });

    ASSERT_TRUE(gm && gm->courseFinished);
    SettingsStore& store = t.engine().settings();
    EXPECT_EQ(store.GetInt("Player0Kind", -1), ComputerPlayer::kPerson);
    EXPECT_EQ(store.GetInt("Player1Kind", -1), 2);
    EXPECT_EQ(store.GetInt("Player2Kind", -1), 3);
    EXPECT_TRUE(gm->ui->scoreBoard->activeInHierarchy());
    auto* computer = gm->gameObject()->GetComponent<ComputerPlayer>();
    int computerStrokes = 0;
    ASSERT_EQ(gm->players.size(), 3u);
    for (std::size_t i = 0; i < gm->players.size(); ++i) {
        const Player& p = gm->players[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(computer->Controls(static_cast<int>(i)), i > 0);
        for (std::size_t k = 0; k < p.scores.size(); ++k) {
            EXPECT_GE(p.scores[k], 1) << "hole " << k + 1;
            std::string line = "Hole " + std::to_string(k + 1) + ": " + p.name + " " +
                               std::to_string(p.scores[k]) + " (";
            EXPECT_TRUE(Logged(t.engine().log(), line)) << line;
            computerStrokes += i > 0 ? p.scores[k] : 0;
        }
    }
    // Every stroke of the computer's seats was one of its own shots (Meadow has no water).
    EXPECT_EQ(computer->shotsTaken(), computerStrokes);
    EXPECT_TRUE(Logged(t.engine().log(), "Course complete: Ann "));
}

// The seat kinds come from the store; anything but a computer level is a person's seat.
TEST(ComputerPlayer, SeatsOutsideTheLevelsArePeople) {
    test::TestEngine t;
    SettingsStore& store = t.engine().settings();
    CourseHandOver::WriteMultiplayer(store, "Meadow", {"A", "B", "C", "D"}, {0, 1, 9, 3});
    store.SetInt("Player3Kind", -4);
    Scene& scene = t.Load("Game", GameScene::Build, GameScene::kCourseIntent);
    Runner runner(t.engine());
    runner.Run(2);
    auto* computer = scene.Find("_GameManager")->GetComponent<ComputerPlayer>();
    const bool expected[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(computer->Controls(i), expected[i]) << "seat " << i;
    }
    EXPECT_FALSE(computer->Controls(4));
}

}  // namespace
}  // namespace df
