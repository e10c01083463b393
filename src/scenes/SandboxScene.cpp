#include "scenes/SandboxScene.h"

#include "platform/Scene.h"

namespace df {

void SandboxScene::Build(Scene& scene) {
    GameObject* table = scene.CreateObject("Table");
    for (int i = 0; i < 5; ++i) {
        GameObject* disc = scene.CreateObject("Disc" + std::to_string(i), &table->transform());
        disc->SetTag("Target");
        disc->transform().SetLocalPosition({-2.0f + static_cast<float>(i), 1.0f, 0.0f});
    }
}

}  // namespace df
