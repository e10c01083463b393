/*
 * Looks up the ball after a short wait, then lets the slider set its x each frame until a press on
 * the play area ends the placement. `IsBreakPoint` and `Ball` link the two stages: the coroutine
 * sets them, and Update moves nothing before that.
 */
#include "levels/BreakPoint.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"

namespace df {

void BreakPoint::Awake() {
    // The middle of the slider is x 0, so placement starts centred.
    slidr->SetValue(0.5f);
    StartCoroutine(waitToGetBall());
}

void BreakPoint::GetBall() {
    StartCoroutine(waitToGetBall());
}

Routine BreakPoint::waitToGetBall() {
    co_await WaitForSeconds{0.5f};
    if (GameObject* ball = scene().Find("Player")) {
        Ball = &ball->transform();
        IsBreakPoint = true;
    } else {
        gameObject()->SetActive(false);
    }
}

bool BreakPoint::PressIsOnPlayArea() const {
    Input& input = engine().input();
    if (EventSystem::IsPointerOverGameObject(scene())) {
        return false;
    }
    // Without touches the pointer test above decides alone; a touch that has just begun is also
    // tested by its own finger id.
    if (input.touchCount() == 0) {
        return true;
    }
    const Touch& first = input.GetTouch(0);
    return first.phase != TouchPhase::Began ||
           !EventSystem::IsPointerOverGameObject(scene(), first.fingerId);
}

void BreakPoint::EndPlacement() {
    IsBreakPoint = false;
    gameObject()->SetActive(false);
}

void BreakPoint::Update() {
    if (engine().input().GetMouseButtonDown(0) && PressIsOnPlayArea()) {
        EndPlacement();
        return;
    }
    if (IsBreakPoint && Ball && !Ball->gameObject()->destroyed()) {
        slidervalue = slidr->value();
        Vector3 at = Ball->position();
        // A slider at 0.75 gives x = 0.25 * 2.3 = 0.575.
        Ball->SetLocalPosition({(slidervalue - 0.5f) * kSpan, at.y, at.z});
    }
}

}  // namespace df
