#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Runner.h"
#include "course/ComputerPlayer.h"
#include "course/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "support/CoursePlayOf.h"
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
    runner.Run(60 * 60 * 4, [&] {
        if (t.scene().name() != "Game") {
            return false;
        }
        gm = t.scene().Find("_GameManager")->GetComponent<GameManager>();
        return FlowOf(*gm).courseFinished;
    });

    ASSERT_TRUE(gm && FlowOf(*gm).courseFinished);
    SettingsStore& store = t.engine().settings();
    EXPECT_EQ(store.GetInt("Player0Kind", -1), ComputerPlayer::kPerson);
    EXPECT_EQ(store.GetInt("Player1Kind", -1), 2);
    EXPECT_EQ(store.GetInt("Player2Kind", -1), 3);
    EXPECT_TRUE(PlayOf(*gm).ui->scoreBoard->activeInHierarchy());
    auto* computer = gm->gameObject()->GetComponent<ComputerPlayer>();
    int computerStrokes = 0;
    ASSERT_EQ(gm->Players().size(), 3u);
    for (std::size_t i = 0; i < gm->Players().size(); ++i) {
        const Player& p = gm->Players()[i];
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

// Two computers seated on a course, in an engine that is headless or stands for a window's.
struct Seated {
    std::unique_ptr<test::TestEngine> headless;
    std::unique_ptr<Engine> windowed;
    GameManager* gm = nullptr;
    ComputerPlayer* computer = nullptr;

    Seated(bool window, std::uint64_t seed, const std::string& course) {
        EngineConfig config;
        config.seed = seed;
        config.ads = "none";
        if (window) {
            config.echoLog = false;
            config.memoryStore = true;
            config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
            config.coursesDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "courses";
            windowed = std::make_unique<Engine>(config);
        } else {
            headless = std::make_unique<test::TestEngine>(config);
        }
        Engine& e = engine();
        RegisterScenes(e.scenes());
        CourseHandOver::WriteMultiplayer(e.settings(), course, {"Ann", "Bob"}, {1, 3});
        e.scenes().LoadScene("Game", GameScene::kCourseIntent);
        e.scenes().ApplyPending();
        e.Step();
        gm = e.activeScene().Find("_GameManager")->GetComponent<GameManager>();
        computer = gm->gameObject()->GetComponent<ComputerPlayer>();
    }
    Engine& engine() { return windowed ? *windowed : headless->engine(); }
};

// What the seats did: every shot's aim as released, and the strokes of each hole.
struct Round {
    std::vector<float> aims;  // direction x, y and power, shot after shot
    std::vector<std::vector<std::int32_t>> scores;
};

// Headless, the frame waits for the computer's plan, so a run repeats shot for shot.
TEST(ComputerPlayer, HeadlessRunsWithTheSameSeedRepeatShotForShot) {
    auto play = [](std::uint64_t seed) {
        Seated s(false, seed, "Meadow");
        Round round;
        for (int frame = 0; frame < 60 * 90 && FlowOf(*s.gm).curHole == 1; ++frame) {
            int before = s.computer->shotsTaken();
            s.engine().Step();
            EXPECT_FALSE(s.computer->thinking()) << "frame " << frame;
            if (s.computer->shotsTaken() != before) {
                MouseManager* aim = s.gm->aim;
                round.aims.insert(round.aims.end(),
                                  {aim->direction().x, aim->direction().y, aim->power()});
            }
        }
        EXPECT_EQ(FlowOf(*s.gm).curHole, 2) << "the first hole played out";
        for (const Player& p : s.gm->Players()) {
            round.scores.push_back(p.scores);
        }
        return round;
    };
    Round first = play(11);
    Round again = play(11);
    EXPECT_GE(first.aims.size(), 3u * 2u) << "a shot for each seat at least";
    EXPECT_EQ(first.aims, again.aims);
    EXPECT_EQ(first.scores, again.scores);
}

// In a window the seat thinks while the frames go on: no aim shows until the plan is there,
// a long think says so on the turn line, and the line is the turn's again once it is over.
TEST(ComputerPlayer, InAWindowTheSeatThinksOffTheFrame) {
    Seated s(true, 3, "Meadow");
    const Text* line = PlayOf(*s.gm).ui->playerTurnText;
    int thinks = 0;
    int thinkingFrames = 0;
    bool cued = false;
    for (int frame = 0; frame < 100000 && s.computer->shotsTaken() < 4; ++frame) {
        s.engine().Step();
        const std::string& name =
            s.gm->Players()[static_cast<std::size_t>(s.gm->CurrentPlayer())].name;
        if (s.computer->thinking()) {
            ++thinkingFrames;
            EXPECT_FALSE(s.gm->aim->preparingHit) << "frame " << frame;
            bool cue = line->text == name + " is thinking...";
            EXPECT_TRUE(cue || line->text == name + "'s Turn") << line->text;
            EXPECT_FALSE(cue && thinkingFrames < 17) << "cued after " << thinkingFrames;
            cued = cued || cue;
            // The worker has the time of a real frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (thinkingFrames > 0) {
            ++thinks;
            EXPECT_TRUE(cued || thinkingFrames < 20) << "no cue in " << thinkingFrames;
            thinkingFrames = 0;
            cued = false;
        }
        EXPECT_EQ(line->text.find("thinking"), std::string::npos) << "frame " << frame;
    }
    EXPECT_EQ(s.computer->shotsTaken(), 4);
    EXPECT_GE(thinks, 4) << "every shot was thought over across frames";
}

// Leaving the course, or the whole game going away, while the computer thinks stops the
// worker before its world and the scene go (the address sanitizer watches).
TEST(ComputerPlayer, LeavingMidThinkStopsTheWorker) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "the game goes" : "back to the menu");
        auto s = std::make_unique<Seated>(true, 5, "Cloudbreak Links");
        for (int frame = 0; frame < 60 * 30 && !s->computer->thinking(); ++frame) {
            s->engine().Step();
        }
        ASSERT_TRUE(s->computer->thinking());
        if (quit) {
            s.reset();
            continue;
        }
        s->gm->LeaveCourse();
        s->engine().Step();
        EXPECT_EQ(s->engine().activeScene().name(), "Menu");
        s->engine().Step();
    }
}

}  // namespace
}  // namespace df
