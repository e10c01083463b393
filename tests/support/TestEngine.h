#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "support/TempDir.h"

namespace df::test {

// A play area in pixels, as a window of some shape gives it.
struct ScreenSize {
    int width;
    int height;
};

inline EngineConfig Sized(ScreenSize size, EngineConfig config = {}) {
    config.screenWidth = size.width;
    config.screenHeight = size.height;
    return config;
}

// An engine with a private settings store and a quiet log, and a one-scene
// build list whose contents the test supplies.
class TestEngine {
  public:
    explicit TestEngine(EngineConfig config = {}) {
        config.prefsPath = dir_.path() / "settings.db";
        if (config.dataDir.empty()) {
            config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
        }
        if (config.coursesDir.empty()) {
            config.coursesDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "courses";
        }
        config.echoLog = false;
        config.headless = true;
        engine_ = std::make_unique<Engine>(config);
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->activeScene(); }
    const std::filesystem::path& dir() const { return dir_.path(); }

    // Adds a scene to the build list and loads it at once.
    Scene& Load(const std::string& name, std::function<void(Scene&)> build,
                const std::string& intent = "") {
        int index = engine_->scenes().IndexOf(name);
        if (index < 0) {
            index = engine_->scenes().Add(name, std::move(build));
        }
        engine_->scenes().LoadScene(index, intent);
        engine_->scenes().ApplyPending();
        return scene();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step();
        }
    }

  private:
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace df::test
