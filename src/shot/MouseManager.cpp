#include "shot/MouseManager.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/EventSystem.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

namespace {

float Distance2D(Vector3 a, Vector3 b) {
    return Vector2::Distance(a.xy(), b.xy());
}

LineRenderer* BackLine(Ball* ball) {
    Transform* line = ball->transform().Find("Line");
    return line ? line->gameObject()->GetComponent<LineRenderer>() : nullptr;
}

}  // namespace

void MouseManager::Awake() {
    if (ArrowLineRendere) {
        ArrowLineRendere->material = LineRendereMaterial;
        ArrowLineRendere->startWidth = 0.2f;
        ArrowLineRendere->endWidth = 0.2f;
        ArrowLineRendere->transform().SetLocalPosition({0, 0, 0});
    }
}

Ball* MouseManager::TurnBall() const {
    return gameManager->Players()[static_cast<std::size_t>(gameManager->CurrentPlayer())].ball;
}

void MouseManager::Update() {
    if (guided) {
        return;
    }
    Ball* ball = TurnBall();
    Input& input = engine().input();
    ReadPointer();
    if (input.GetMouseButtonDown(0)) {
        Press(ball);
    }
    if (input.GetMouseButton(0) && preparingHit) {
        Hold();
    }
    if (input.GetMouseButtonUp(0)) {
        Release(ball);
    }
    if (preparingHit) {
        Aim(ball);
    }
}

void MouseManager::GuideAim(Vector2 direction, float power) {
    Ball* ball = TurnBall();
    if (!ball->canHit()) {
        return;
    }
    Vector3 at = ball->transform().position();
    float drag = power / kPowerPerUnit;
    MouseStartPosition = {at.x, at.y, 0};
    mousePositon = MouseStartPosition - Vector3{direction.x, direction.y, 0} * drag;
    if (!preparingHit) {
        preparingHit = true;
        ShowLines(ball, true);
    }
    Hold();
    Aim(ball);
}

void MouseManager::ReleaseGuided() {
    Release(TurnBall());
}

void MouseManager::ReadPointer() {
    // Found once: looking it up walks every object of the scene.
    if (!camera_) {
        camera_ = Camera::main(scene());
    }
    const Camera* camera = camera_;
    Vector2 screen = engine().input().mousePosition();
    Vector3 world = camera ? camera->ScreenToPlanePoint(screen) : Vector3(screen.x, screen.y, 0);
    mousePositon = {world.x, world.y, 0};
}

bool MouseManager::PressIsOnWidget() const {
    Input& input = engine().input();
    if (EventSystem::IsPointerOverGameObject(scene())) {
        return true;
    }
    if (input.touchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        return touch.phase == TouchPhase::Began &&
               EventSystem::IsPointerOverGameObject(scene(), touch.fingerId);
    }
    return false;
}

// A press on a control is never the start of a shot, whatever came before it.
void MouseManager::Press(Ball* ball) {
    MouseStartPosition = mousePositon;
    if (PressIsOnWidget()) {
        EndAim(ball);
        return;
    }
    if (!ball->canHit()) {
        return;
    }
    preparingHit = true;
    ShowLines(ball, true);
}

// The arrow tip lies as far from the ball as the drag is long, so the drag
// itself is the cancel distance.
void MouseManager::Hold() {
    float d = Distance2D(mousePositon, MouseStartPosition);
    hitPower = kPowerPerUnit * d < maxPower ? kPowerPerUnit * d : maxPower;
    hitDirection = (MouseStartPosition - mousePositon).xy();
    MinDistancetoCancelHit = d;
}

void MouseManager::EndAim(Ball* ball) {
    preparingHit = false;
    hitPower = 0.0f;
    ShowLines(ball, false);
}

// Judged on the drag as it stands at the release: a tap, however quick, is
// too short to shoot, and a cancel ends the aim.
void MouseManager::Release(Ball* ball) {
    if (!preparingHit) {
        return;
    }
    Hold();
    if (MinDistancetoCancelHit < kCancelDistance) {
        EndAim(ball);
        return;
    }
    preparingHit = false;
    ball->HitBall(hitDirection.Normalized(), hitPower);
    ShowLines(ball, false);
    ball->AllowShot(false);
    gameManager->CountShot();
    hitPower = 0.0f;
}

void MouseManager::ShowLines(Ball* ball, bool shown) {
    if (Transform* line = ball->transform().Find("Line")) {
        line->gameObject()->SetActive(shown);
    }
    if (ArrowLineRendere) {
        ArrowLineRendere->gameObject()->SetActive(shown);
    }
}

void MouseManager::Aim(Ball* ball) {
    Vector3 ballAt = ball->transform().position();
    Vector3 b{ballAt.x, ballAt.y, 0};
    dri = gameManager->CurrentBall()->transform().position() - mousePositon;
    if (ball->Direction) {
        ball->Direction->transform().LookAt(dri);
    }
    float dist = Distance2D(mousePositon, MouseStartPosition);
    float a = hitDirection == Vector2{} ? 0.0f : std::atan2(hitDirection.y, hitDirection.x);
    a = a * Mathf::kRad2Deg * Mathf::kDeg2Rad;
    Vector3 along{std::cos(a), std::sin(a), 0};
    ArrowStartPosition = b + along * 0.2f;
    BackDottedStartPosition = b - along * 0.2f;
    QPos = b + along * dist;
    QPos2 = b - along * dist;
    LineRenderer* back = BackLine(ball);
    Vector3 forward = Vector3::Forward();
    if (ArrowLineRendere) {
        ArrowLineRendere->SetPosition(0, ArrowStartPosition - forward);
    }
    if (back) {
        back->SetPosition(0, BackDottedStartPosition - forward);
    }
    if (Distance2D(b, QPos2) > 1.5f) {
        QPos2 = b - along * 2.0f;
        QPos = b + along * 2.0f;
    }
    if (back) {
        back->SetPosition(1, QPos2);
    }
    if (ArrowLineRendere) {
        ArrowLineRendere->SetPosition(1, QPos);
    }
}

}  // namespace df
