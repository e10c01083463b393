#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/CourseMenuScene.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartupScene.h"

namespace df {

namespace {

struct Entry {
    const char* name;
    void (*build)(Scene&);
    ScreenFit fit = ScreenFit::Portrait;
};

// One list for the build and for everything that names the scenes.
constexpr Entry kScenes[] = {
    {"Startup", StartupScene::Build},
    {"MainMenu", MainMenuScene::Build},
    {"Game", GameScene::Build},
    {"Sandbox", SandboxScene::Build},
    {"Menu", CourseMenuScene::Build},
    // The editor lays itself out for a landscape window too.
    {CourseEditorScene::kName, CourseEditorScene::Build, ScreenFit::Whole},
};

}  // namespace

void RegisterScenes(SceneManager& scenes) {
    for (const Entry& entry : kScenes) {
        scenes.Add(entry.name, entry.build, entry.fit);
    }
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const Entry& entry : kScenes) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace df
