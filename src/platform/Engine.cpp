/*
 * Sets up the game's services and advances them one frame per Step. Physics moves first, then
 * input is sampled, so updates see both fresh. Each later phase finishes for the active scene and
 * the persistent one before the next phase begins; pending scene changes and the clock come last.
 */
#include "platform/Engine.h"

#include <vector>

#include "platform/Scene.h"
#include "platform/SettingsStore.h"

namespace df {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      time_(config_.step),
      random_(config_.seed),
      screenSize_(static_cast<float>(config_.screenWidth),
                  static_cast<float>(config_.screenHeight)) {
    log_.SetEcho(config_.echoLog);
    std::filesystem::path prefs =
        config_.prefsPath.empty() ? SettingsStore::DefaultPath() : config_.prefsPath;
    settings_ = std::make_unique<SettingsStore>(prefs, &log_);
    if (!config_.coursesDir.empty()) {
        resources_.Mount("Courses", config_.coursesDir);
    }
    scenes_ = std::make_unique<SceneManager>(this);
}

Engine::~Engine() {
    // Scenes go first, while the log, settings and other members they may use still exist.
    scenes_.reset();
}

void Engine::Step() {
    float dt = time_.deltaTime();
    double now = time_.time();
    std::vector<Scene*> loaded;
    if (scenes_->hasActiveScene()) {
        loaded.push_back(&activeScene());
        // Only the active scene steps its physics; the persistent scene joins for the later
        // phases.
        activeScene().StepPhysics(dt);
    }
    loaded.push_back(&scenes_->persistentScene());

    input_.Sample();
    for (Scene* scene : loaded) {
        scene->RunStarts();
    }
    for (Scene* scene : loaded) {
        scene->RunUpdates();
    }
    for (Scene* scene : loaded) {
        scene->RunLateUpdates();
    }
    for (Scene* scene : loaded) {
        scene->RunSequences(now);
    }
    for (Scene* scene : loaded) {
        scene->EndOfFrame();
    }
    scenes_->ApplyPending();
    time_.Advance();
}

}  // namespace df
