#pragma once

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "budget/UIGameManager.h"
#include "course/GameUI.h"
#include "levels/BreakPoint.h"
#include "levels/Hole.h"
#include "levels/LevelManager.h"
#include "levels/SectionManger.h"
#include "levels/cameraAnim.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "support/TestEngine.h"

namespace df::test {

// The level scene as the game assembles it, optionally behind a start-up
// scene that leaves an ad manager running (to count interstitial requests).
class LevelFixture : public ::testing::Test {
  protected:
    static EngineConfig Quiet() {
        EngineConfig config;
        config.ads = "none";
        return config;
    }

    void WithAdManager() {
        t.Load("Boot", [](Scene& s) { s.CreateObject("Ads")->AddComponent<AdManager>(); });
        t.Step();
    }

    // The first clear's teaching bonus shot is its own case; the others play on without it.
    void LoadLevel(bool bonusTaught = true) {
        if (bonusTaught) {
            ProgressKeys::Set(t.engine().settings(), ProgressKeys::kBonusShotTaught, 1);
        }
        t.Load("Game", GameScene::Build);
        t.Step();
        Scene& s = t.scene();
        levels = s.Find("LevelManager")->GetComponent<LevelManager>();
        sequence = s.Find("SectionManager")->GetComponent<SectionManger>();
        budget = s.Find("UIGameManager")->GetComponent<UIGameManager>();
        gm = s.Find("_GameManager")->GetComponent<GameManager>();
        glide = s.Find("Camera")->GetComponent<cameraAnim>();
        breakLine = s.Find("BreakLine")->GetComponent<BreakPoint>();
        cue = s.Find("Player")->GetComponent<Ball>();
    }

    SettingsStore& store() { return t.engine().settings(); }

    // The pocket of the section on screen, and its targets.
    Hole* Pocket() {
        GameObject* section =
            sequence->Sections[static_cast<std::size_t>(sequence->sectionIndex())];
        for (Hole* hole : section->GetComponentsInChildren<Hole>()) {
            if (!hole->gameObject()->CompareTag("DeathHole")) {
                return hole;
            }
        }
        return nullptr;
    }
    std::vector<GameObject*> Targets() { return t.scene().FindGameObjectsWithTag("Target"); }

    // A body arriving in a hole at a speed.
    void Enter(Hole* hole, GameObject* visitor, float speed) {
        visitor->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
        hole->OnTriggerEnter2D(*visitor->GetComponent<Collider2D>());
    }
    void SinkAllTargets() {
        Hole* hole = Pocket();
        for (GameObject* target : Targets()) {
            Enter(hole, target, 1.0f);
        }
    }
    // One shot as the aim counts it (the disc itself is not moved).
    void CountShot() { gm->CountShot(); }
    void ClearSection() {
        SinkAllTargets();
        t.Step(125);  // 1 s + 1 s and a little
    }
    std::size_t Interstitials() { return t.engine().log().Count("intertetial"); }
    std::string Shown(Text* label) { return label->text; }

    TestEngine t{Quiet()};
    LevelManager* levels = nullptr;
    SectionManger* sequence = nullptr;
    UIGameManager* budget = nullptr;
    GameManager* gm = nullptr;
    cameraAnim* glide = nullptr;
    BreakPoint* breakLine = nullptr;
    Ball* cue = nullptr;
};

}  // namespace df::test
