#pragma once

#include <gtest/gtest.h>

#include "budget/UIGameManager.h"
#include "course/GameUI.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"
#include "support/TestEngine.h"

namespace df::test {

// The play scene as the game assembles it, with helpers to press, drag and
// release at world points.
class ShotFixture : public ::testing::Test {
  protected:
    // The level mode by default; the course hand-over plays the roster of the store.
    void LoadGame(const std::string& intent = "") {
        t.Load("Game", GameScene::Build, intent);
        t.Step();  // creation steps
        if (GameObject* breakLine = t.scene().Find("BreakLine")) {
            // Shot tests aim from wherever the ball is: take the break line
            // out of play and let the opening glide land.
            breakLine->SetActive(false);
            t.Step(60);
        }
        gm = t.scene().Find("_GameManager")->GetComponent<GameManager>();
        mouse = t.scene().FindObjectOfType<MouseManager>();
        GameObject* cueObject = t.scene().Find("Player");  // hot-seat play leaves it out
        cue = cueObject ? cueObject->GetComponent<Ball>() : nullptr;
        GameObject* budgetObject = t.scene().Find("UIGameManager");  // level mode only
        budget = budgetObject ? budgetObject->GetComponent<UIGameManager>() : nullptr;
    }

    Vector2 Screen(Vector3 world) {
        Vector3 s = Camera::main(t.scene())->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Push(InputEvent::Kind kind, Vector3 world) {
        InputEvent e;
        e.kind = kind;
        e.position = Screen(world);
        t.engine().input().Push(e);
    }
    void Press(Vector3 world) {
        Push(InputEvent::Kind::PointerDown, world);
        t.Step();
    }
    void MoveTo(Vector3 world) {
        Push(InputEvent::Kind::PointerMove, world);
        t.Step();
    }
    void Release(Vector3 world) {
        Push(InputEvent::Kind::PointerUp, world);
        t.Step();
    }
    // Press at the ball, drag by `drag`, release there.
    void Shoot(Vector3 drag) {
        Vector3 at = cue->transform().position();
        Press(at);
        MoveTo(at + drag * 0.5f);
        MoveTo(at + drag);
        Release(at + drag);
    }
    void RestBall() {
        for (int i = 0; i < 1200 && !cue->canHit(); ++i) {
            t.Step();
        }
    }
    bool LinesShown() {
        Transform* back = cue->transform().Find("Line");
        return back->gameObject()->activeSelf() &&
               mouse->ArrowLineRendere->gameObject()->activeSelf();
    }
    // The stroke display as it reads: one player's count, or each seat's line after a break.
    std::string StrokeText() {
        GameUI* ui = t.scene().FindComponent<GameUI>("GameUI");
        if (ui && gm->Multiplayer()) {
            std::string lines;
            for (const Text* line : ui->strokeLines) {
                lines += line->gameObject()->activeSelf() ? "\n" + line->text : "";
            }
            return lines;
        }
        return t.scene().FindWithTag("StrokeText")->GetComponent<Text>()->text;
    }

    TestEngine t;
    GameManager* gm = nullptr;
    MouseManager* mouse = nullptr;
    Ball* cue = nullptr;
    UIGameManager* budget = nullptr;
};

}  // namespace df::test
