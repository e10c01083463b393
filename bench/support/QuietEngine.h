#pragma once

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineConfig.h"
#include "progress/CourseHandOver.h"
#include "scenes/GameScene.h"

namespace bench {

/// A benchmark's engine settings: headless, no log echo, no adverts, a store in memory, the
/// shipped data and courses. Callers change what their measure needs.
inline df::EngineConfig QuietConfig() {
    df::EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.memoryStore = true;
    config.ads = "none";
    config.dataDir = df::GameApp::DataDir();
    config.coursesDir = df::GameApp::CoursesDir();
    return config;
}

/// Starts a hot-seat round of `course` for these names and seat kinds, as the course menu's
/// PLAY does; the scene is loaded when this returns.
inline void StartCourse(df::Engine& engine, const std::string& course,
                        const std::vector<std::string>& names, const std::vector<int>& kinds) {
    df::CourseHandOver::WriteMultiplayer(engine.settings(), course, names, kinds);
    engine.scenes().LoadScene("Game", df::GameScene::kCourseIntent);
    engine.scenes().ApplyPending();
}

}  // namespace bench
