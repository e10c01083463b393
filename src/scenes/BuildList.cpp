#include "scenes/BuildList.h"

#include "platform/core/SceneManager.h"
#include "scenes/CourseEditorScene.h"
#include "scenes/CourseMenuScene.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartupScene.h"

namespace df {

void RegisterScenes(SceneManager& scenes) {
    scenes.Add("Startup", StartupScene::Build);
    scenes.Add("MainMenu", MainMenuScene::Build);
    scenes.Add("Game", GameScene::Build);
    scenes.Add("Sandbox", SandboxScene::Build);
    scenes.Add("Menu", CourseMenuScene::Build);
    scenes.Add(CourseEditorScene::kName, CourseEditorScene::Build);
}

}  // namespace df
