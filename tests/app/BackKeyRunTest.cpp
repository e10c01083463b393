/*
 * Replays one recorded input script twice. The first run steps a test engine inside this process
 * and samples scene, panels and time scale at chosen frames; the second starts the real program
 * and judges it by exit status, log and one pixel of a screenshot. Both last 420 frames, and both
 * look at frame 320 for the pause, so the frame numbers here and the recording have to change
 * together.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "budget/UIGameManager.h"
#include "platform/store/SettingsStore.h"
#include "progress/MainMenuManager.h"
#include "scenes/BuildList.h"
#include "support/TestEngine.h"

namespace df {
namespace {

const std::filesystem::path kScript =
    std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/app/data/back-key.txt";

// What the player sees at one frame of the recorded run.
struct Seen {
    std::string scene;
    bool exitQuestion = false;
    bool paused = false;
    bool timeRuns = true;
};

// Reads the active scene alone. A scene without one of the two managers leaves that flag at its
// default, so a false exitQuestion can also mean there is no main menu to ask it.
Seen Look(Engine& engine) {
    Seen seen;
    Scene& scene = engine.activeScene();
    seen.scene = scene.name();
    if (auto* menu = scene.FindObjectOfType<MainMenuManager>()) {
        seen.exitQuestion = menu->ExitPanel->activeSelf();
    }
    if (auto* budget = scene.FindObjectOfType<UIGameManager>()) {
        seen.paused = budget->PausedPanel->activeSelf();
    }
    seen.timeRuns = engine.time().timeScale() > 0.0f;
    return seen;
}

// The recorded run from the main menu: Escape on the main menu asks whether to quit
// and NO keeps the game; in play Escape pauses and Escape again resumes.
TEST(BackKeyRun, EscapeAsksBeforeQuittingPausesAndResumes) {
    EngineConfig config;
    config.ads = "instant";
    test::TestEngine t(config);
    // Scenes are registered before one is loaded by name, and the pending load is applied here so
    // that the script's first frame already runs in the main menu.
    RegisterScenes(t.engine().scenes());
    t.engine().scenes().LoadScene("MainMenu");
    t.engine().scenes().ApplyPending();
    std::string error;
    auto script = InputScript::Load(kScript, error);
    ASSERT_TRUE(script) << error;
    Runner runner(t.engine());
    runner.PlayScript(std::move(*script));
    // Frames picked between the recording's key presses, each with the name its sample is stored
    // under: the look taken at frame 320 becomes seen["paused"].
    const std::map<std::int64_t, const char*> moments = {
        {50, "menu"},  {65, "question"}, {130, "kept"},
        {270, "play"}, {320, "paused"},  {400, "resumed"},
    };
    std::map<std::string, Seen> seen;
    // Sampling after the frame means the panels show what that frame's input has already done.
    runner.AddAfterFrame([&](Engine& e) {
        if (auto it = moments.find(e.time().frameCount()); it != moments.end()) {
            seen[it->second] = Look(e);
        }
    });
    // Run returns the number of frames it stepped, so a quit during the script would give less
    // than 420.
    EXPECT_EQ(runner.Run(420), 420) << "the game never quit";

    EXPECT_EQ(seen["menu"].scene, "MainMenu");
    EXPECT_FALSE(seen["menu"].exitQuestion);
    EXPECT_TRUE(seen["question"].exitQuestion);
    EXPECT_FALSE(seen["kept"].exitQuestion);
    EXPECT_EQ(seen["kept"].scene, "MainMenu");
    EXPECT_EQ(seen["play"].scene, "Game");
    EXPECT_FALSE(seen["play"].paused);
    EXPECT_TRUE(seen["paused"].paused);
    EXPECT_FALSE(seen["paused"].timeRuns);
    EXPECT_FALSE(seen["resumed"].paused);
    EXPECT_TRUE(seen["resumed"].timeRuns);
}

// The same recording in a real window: the run goes to its last frame and the
// pause panel is on screen between the two presses.
TEST(BackKeyRun, TheRecordingPlaysInAWindow) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    test::TempDir dir;
    auto shot = dir.path() / "paused.png";
    auto log = dir.path() / "log.txt";
    // The program is expected in the same folder as the running test binary, wherever the tests
    // are started from.
    std::filesystem::path exe =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "discfall";
    // The preferences file lies in the new temporary folder, so no earlier settings affect the
    // run. Errors go into the same log as normal output, which is printed if the log check fails.
    std::string command = exe.string() + " --scene MainMenu --frames 420 --ads instant --prefs " +
                          (dir.path() / "fresh.db").string() + " --input " + kScript.string() +
                          " --screenshot " + shot.string() + " --at-frame 320 > " + log.string() +
                          " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::stringstream lines;
    lines << std::ifstream(log).rdbuf();
    EXPECT_EQ(lines.str().find("the run ended"), std::string::npos) << lines.str();

    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory to red, green, blue, alpha on any machine, which the
    // indexing of p below relies on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(image->w, 540);
    // The pixel at x 70, y 480: rows are stepped by pitch because they may be padded, and columns
    // by 4 bytes.
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + 480 * image->pitch + 70 * 4;
    EXPECT_TRUE(p[0] > 200 && p[1] > 200 && p[2] > 180)
        << "the pause card covers the table: " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    SDL_FreeSurface(image);
}

}  // namespace
}  // namespace df
