#include "shot/MouseManager.h"

#include <algorithm>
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

// Leaves z out, so depth cannot add to the length of a drag or a line.
float Distance2D(Vector3 a, Vector3 b) {
    return Vector2::Distance(a.xy(), b.xy());
}

// Null when the ball has no "Line" child or that child has no LineRenderer; Aim then skips the
// back line.
LineRenderer* BackLine(Ball* ball) {
    Transform* line = ball->transform().Find("Line");
    return line ? line->gameObject()->GetComponent<LineRenderer>() : nullptr;
}

// The eased arrow: its length from the ball at no power and at full power, world units.
constexpr float kArrowShort = 0.45f;
constexpr float kArrowLong = 3.0f;
constexpr float kLevelArrowLong = 2.0f;
// The gauge's middle stands this far from the aim's line, beside the ball, and is this tall.
constexpr float kGaugeOffset = 0.85f;
constexpr float kGaugeHeight = 1.1f;
constexpr float kGaugeWidth = 0.16f;

}  // namespace

// Half linear, half square: at a fifth of the drag a putt has a tenth of full power, and the
// slope at the cap is gentle enough that the last stretch still reads as "more".
float MouseManager::EasedPower(float drag, float fullDrag) {
    if (fullDrag <= 0.0f) {
        return kMaxPower;
    }
    float t = std::clamp(drag / fullDrag, 0.0f, 1.0f);
    return kMaxPower * t * (1.0f + t) * 0.5f;
}

float MouseManager::EasedDrag(float power, float fullDrag) {
    float p = std::clamp(power / kMaxPower, 0.0f, 1.0f);
    // t (1 + t) / 2 = p
    float t = (std::sqrt(1.0f + 8.0f * p) - 1.0f) * 0.5f;
    return t * fullDrag;
}

const Camera* MouseManager::ViewCamera() const {
    // Found once: looking it up walks every object of the scene.
    if (!camera_) {
        camera_ = Camera::main(scene());
    }
    return camera_;
}

float MouseManager::FullPowerDrag() const {
    if (fullPowerShare <= 0.0f) {
        return maxPower / kPowerPerUnit;
    }
    const Camera* camera = ViewCamera();
    float ppu = camera ? camera->PixelsPerUnit(0.0f) : 0.0f;
    if (ppu <= 0.0f) {
        return maxPower / kPowerPerUnit;
    }
    return fullPowerShare * camera->view().screen.x / ppu;
}

float MouseManager::PowerOfDrag(float drag) const {
    if (fullPowerShare <= 0.0f) {
        return std::min(kPowerPerUnit * drag, maxPower);
    }
    return EasedPower(drag, FullPowerDrag());
}

float MouseManager::DragForPower(float power) const {
    if (fullPowerShare <= 0.0f) {
        return power / kPowerPerUnit;
    }
    return EasedDrag(power, FullPowerDrag());
}

Color MouseManager::PowerColor(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    const Color soft = Color::Hex(0xFFFFFF);
    const Color amber = Color::Hex(0xFFC640);
    const Color hard = Color::Hex(0xFF4A3A);
    return share < 0.5f ? Color::Lerp(soft, amber, share * 2.0f)
                        : Color::Lerp(amber, hard, (share - 0.5f) * 2.0f);
}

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
    // Comes before the aim step, so a shot or cancel that clears preparingHit is not drawn again
    // in the same update.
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
    float drag = DragForPower(power);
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
    const Camera* camera = ViewCamera();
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
    hitPower = PowerOfDrag(d);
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
    ShowGauge(shown);
}

void MouseManager::ShowGauge(bool shown) {
    for (LineRenderer* line : {gaugeTrack, gaugeFill}) {
        if (line) {
            line->gameObject()->SetActive(shown);
        }
    }
}

void MouseManager::Aim(Ball* ball) {
    Vector3 ballAt = ball->transform().position();
    Vector3 b{ballAt.x, ballAt.y, 0};
    dri = gameManager->CurrentBall()->transform().position() - mousePositon;
    if (ball->Direction) {
        ball->Direction->transform().LookAt(dri);
    }
    float a = hitDirection == Vector2{} ? 0.0f : std::atan2(hitDirection.y, hitDirection.x);
    a = a * Mathf::kRad2Deg * Mathf::kDeg2Rad;
    Vector3 along{std::cos(a), std::sin(a), 0};
    ArrowStartPosition = b + along * 0.2f;
    BackDottedStartPosition = b - along * 0.2f;
    LineRenderer* back = BackLine(ball);
    PlaceArrow(b, along, back);
    PlaceGauge(b, along);
}

void MouseManager::PlaceArrow(Vector3 b, Vector3 along, LineRenderer* back) {
    Vector3 forward = Vector3::Forward();
    if (ArrowLineRendere) {
        ArrowLineRendere->SetPosition(0, ArrowStartPosition - forward);
    }
    if (back) {
        back->SetPosition(0, BackDottedStartPosition - forward);
    }
    // The arrow shows the power itself, in length and colour, all the way to full; the level's
    // table is smaller than a hole, so its arrow is shorter at full power.
    float share = std::clamp(hitPower / maxPower, 0.0f, 1.0f);
    float longest = fullPowerShare > 0.0f ? kArrowLong : kLevelArrowLong;
    float length = kArrowShort + (longest - kArrowShort) * share;
    QPos = b + along * length;
    QPos2 = b - along * length;
    if (ArrowLineRendere) {
        ArrowLineRendere->SetColor(PowerColor(share));
    }
    if (back) {
        back->SetPosition(1, QPos2);
    }
    if (ArrowLineRendere) {
        ArrowLineRendere->SetPosition(1, QPos);
    }
}

// A bar beside the ball, filled from the bottom as far as the power goes. It stands off the
// aim's line on the upper side of it (the right when the aim is upright), further than half its
// height and the arrow's width, so neither the arrow nor the drag's trail crosses it.
void MouseManager::PlaceGauge(Vector3 b, Vector3 along) {
    if (!gaugeTrack || !gaugeFill) {
        return;
    }
    float share = std::clamp(hitPower / maxPower, 0.0f, 1.0f);
    Vector3 side{-along.y, along.x, 0};
    if (side.y < 0.0f || (side.y == 0.0f && side.x < 0.0f)) {
        side = side * -1.0f;
    }
    if (side == Vector3{}) {
        side = {1, 0, 0};  // no aim yet
    }
    Vector3 bottom = b + side * kGaugeOffset + Vector3{0, -kGaugeHeight * 0.5f, -1.0f};
    Vector3 up{0, kGaugeHeight, 0};
    const Vector3 pad{0, 0.03f, 0};
    gaugeTrack->SetPosition(0, bottom - pad);
    gaugeTrack->SetPosition(1, bottom + up + pad);
    gaugeTrack->SetWidth(kGaugeWidth + 0.06f);
    gaugeFill->SetPosition(0, bottom);
    gaugeFill->SetPosition(1, bottom + up * std::max(share, 0.01f));
    gaugeFill->SetWidth(kGaugeWidth);
    gaugeFill->SetColor(PowerColor(share));
}

}  // namespace df
