/*
 * Turns the parsed options into a running game and its exit code. Run finds the folders, builds
 * one Engine from ConfigFor, registers the scenes, loads the first scene or a course, attaches the
 * input sources to a Runner and hands both to WindowRunner. The engine is built before everything
 * that refers to it and so outlives it. A bad folder, scene name, input script or recording file
 * ends the run with 2 before the runner starts.
 */
#include "app/GameApp.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "ads/HousePromos.h"
#include "app/AutoPlayer.h"
#include "app/GameFolders.h"
#include "app/RandomInput.h"
#include "app/Runner.h"
#include "app/WindowRunner.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "progress/CourseHandOver.h"
#include "progress/SoundSetting.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"

namespace df {

// Default options name no folder, so this looks only from the executable; a failed lookup gives an
// empty string.
std::string GameApp::DataDir() {
    std::string error;
    auto folders = GameFolders::ForThisGame(Options{}, error);
    return folders ? folders->dataDir.string() : std::string();
}
std::string GameApp::CoursesDir() {
    std::string error;
    auto folders = GameFolders::ForThisGame(Options{}, error);
    return folders ? folders->coursesDir.string() : std::string();
}

// Registers the scenes on a throwaway headless engine and reads their names back. The process id
// in the settings path keeps two processes that do this at once from sharing a file.
std::string GameApp::SceneNames() {
    EngineConfig config;
    config.prefsPath = std::filesystem::temp_directory_path() /
                       ("discfall-scenes-" + std::to_string(::getpid()) + ".db");
    config.headless = true;
    config.echoLog = false;
    std::string names;
    {
        // The inner block destroys the engine before its settings file is removed below.
        Engine engine(config);
        RegisterScenes(engine.scenes());
        for (int i = 0; i < engine.scenes().SceneCount(); ++i) {
            names += engine.scenes().NameOf(i) + "\n";
        }
    }
    std::error_code ec;
    std::filesystem::remove(config.prefsPath, ec);
    return names;
}

EngineConfig GameApp::ConfigFor(const Options& options, const GameFolders& folders) {
    EngineConfig config;
    // Without --seed the seed is 1, so it is the same from run to run; an explicit 0 stays 0.
    config.seed = options.seed.value_or(1);
    config.prefsPath = options.prefs;
    config.coursesDir = folders.coursesDir;
    config.userCoursesDir = folders.userCoursesDir;
    config.dataDir = folders.dataDir;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.headless = options.headless;
    config.ads = options.ads;
    config.housePromos = HousePromos::List();
    return config;
}

int GameApp::Run(const Options& options) {
    std::string folderError;
    auto folders = GameFolders::ForThisGame(options, folderError);
    if (!folders) {
        std::fprintf(stderr, "discfall: %s\n", folderError.c_str());
        return 2;
    }
    // Unlike a failed lookup, an empty dataRoot only warns and the run goes on.
    if (folders->dataRoot.empty()) {
        std::fprintf(stderr,
                     "discfall: no game data beside %s; playing plain sections "
                     "(--data-dir DIR names the folder)\n",
                     GameFolders::ExecutableDir().c_str());
    }
    Engine engine(ConfigFor(options, *folders));
    WindowRunner::SetPlayArea(engine, options);
    // A window's sound device opens after its first frame, which needs none.
    std::optional<Audio> audio;
    // Headless runs call this just below; a window run hands it to RunWindow to call later. The
    // mute state is read from the settings at that moment.
    auto openAudio = [&] {
        audio.emplace(&engine.log(), !options.headless);
        audio->SetMuted(!SoundSetting::IsSoundOn(engine.settings()));
        engine.SetAudio(&*audio);
    };
    if (options.headless) {
        openAudio();
    }
    // The device closes before the scenes go: unplug it first so their sound
    // sources never reach for it.
    struct Unplug {
        // Locals die in reverse order: this one, then audio, then engine. Keep the three declared
        // in that order; the early returns below rely on it too.
        Engine& engine;
        ~Unplug() { engine.SetAudio(nullptr); }
    } unplug{engine};
    RegisterScenes(engine.scenes());
    // An unknown --scene fails even when --course is given, though the course then decides what is
    // loaded.
    int first = options.scene.empty() ? 0 : engine.scenes().IndexOf(options.scene);
    if (first < 0) {
        std::fprintf(stderr, "discfall: no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    if (!options.course.empty()) {
        // The same hand-over the course menu writes.
        if (options.players.empty()) {
            CourseHandOver::WriteOnePlayer(engine.settings(), options.course);
        } else {
            CourseHandOver::WriteMultiplayer(engine.settings(), options.course, options.players);
        }
        engine.scenes().LoadScene("Game", GameScene::kCourseIntent);
    } else {
        engine.scenes().LoadScene(first);
    }
    engine.scenes().ApplyPending();

    Runner runner(engine);
    if (!options.inputScript.empty()) {
        std::string error;
        auto script = InputScript::Load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "discfall: bad input script: %s\n", error.c_str());
            return 2;
        }
        runner.PlayScript(std::move(*script));
    }
    if (!options.recordScript.empty()) {
        auto recorder = std::make_unique<InputRecorder>(options.recordScript);
        if (!recorder->ok()) {
            std::fprintf(stderr, "discfall: cannot record: %s\n", recorder->error().c_str());
            return 2;
        }
        runner.Record(std::move(recorder));
    }
    // The runner's sources hold references to autoplayer and monkey, so both must live until the
    // run below has ended.
    AutoPlayer autoplayer(engine);
    // A window keeps its frames while the player thinks; headless runs repeat exactly.
    autoplayer.SetPlanOffFrame(!options.headless);
    if (options.autoplay) {
        runner.AddSource(
            [&autoplayer](std::int64_t frame, Input& input) { autoplayer.Feed(frame, input); });
    }
    RandomInput monkey(engine, options.seed.value_or(1));
    if (options.randomInput) {
        runner.AddSource(
            [&monkey](std::int64_t frame, Input& input) { monkey.Feed(frame, input); });
    }
    int code = options.headless ? WindowRunner::RunHeadless(engine, runner, options)
                                : WindowRunner::RunWindow(engine, runner, options, openAudio);
    // A failed recording turns 0 into 1, but a run that already failed with, say, 3 keeps its 3.
    if (auto error = runner.FinishRecording()) {
        std::fprintf(stderr, "discfall: cannot record: %s\n", error->c_str());
        return code != 0 ? code : 1;
    }
    return code;
}

}  // namespace df
