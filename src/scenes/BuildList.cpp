#include "scenes/BuildList.h"

#include "platform/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/SandboxScene.h"

namespace df {

void RegisterScenes(SceneManager& scenes) {
    scenes.Add("Sandbox", SandboxScene::Build);
}

}  // namespace df
