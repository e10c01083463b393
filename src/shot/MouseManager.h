#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace df {

class Ball;
class Camera;
class GameManager;
class LineRenderer;

// Turns a drag on the play area into a shot of the current player's ball,
// drawing the arrow line ahead of the ball and the back line behind it.
class MouseManager : public Component {
  public:
    bool preparingHit = false;
    Vector3 mousePositon{};
    GameManager* gameManager = nullptr;
    LineRenderer* ArrowLineRendere = nullptr;
    Material LineRendereMaterial;
    Vector3 dri{};
    Vector3 MouseStartPosition{};
    Vector3 offset{};
    bool once = false;
    bool onceT = false;
    float TempDistance = 0.0f;

    static constexpr float kPowerPerUnit = 16.5f;
    static constexpr float kCancelDistance = 0.16f;
    static constexpr float kMaxPower = 30.0f;

    // Full power at this share of the view's width, the power easing in below it (course
    // play). 0 keeps the level mode's straight kPowerPerUnit per world unit of drag.
    float fullPowerShare = 0.0f;
    // The power gauge beside the ball (track, then fill); null draws none.
    LineRenderer* gaugeTrack = nullptr;
    LineRenderer* gaugeFill = nullptr;

    /// The power of a drag of `drag` world units when `fullDrag` gives full power: eased, so
    /// short putts have room, reaching kMaxPower smoothly at fullDrag. Pure; anyone may call.
    static float EasedPower(float drag, float fullDrag);
    /// The drag (world units) whose EasedPower is `power`, its inverse on [0, kMaxPower].
    static float EasedDrag(float power, float fullDrag);
    /// The power this manager gives a drag of `drag` world units, with the view as it is now.
    float PowerOfDrag(float drag) const;
    /// The drag (world units) that gives `power`: what a computer's or autoplayer's hand drags.
    float DragForPower(float power) const;
    /// The drag (world units) that reaches full power, with the view as it is now.
    float FullPowerDrag() const;
    /// The arrow's colour at a share of full power (0 to 1): white through amber to red.
    static Color PowerColor(float share);

    // Gives the arrow line its material and width.
    void Awake() override;
    // Press, hold and release of the pointer on the play area: aim, draw the lines, then shoot
    // the current player's ball and count the stroke on the roster.
    void Update() override;

    // A computer player's hand. While guided the pointer is left alone; each GuideAim draws
    // the aim of a drag of that direction and power from the ball, as a person's drag
    // would, and ReleaseGuided shoots it the way a person's release does.
    bool guided = false;
    void GuideAim(Vector2 direction, float power);
    void ReleaseGuided();

    float power() const { return hitPower; }
    Vector2 direction() const { return hitDirection; }
    Vector3 arrowTip() const { return QPos; }
    Vector3 backTip() const { return QPos2; }

  private:
    Ball* TurnBall() const;
    void ReadPointer();
    void Press(Ball* ball);
    void Hold();
    void Release(Ball* ball);
    void EndAim(Ball* ball);
    void Aim(Ball* ball);
    void ShowLines(Ball* ball, bool shown);
    bool PressIsOnWidget() const;
    void PlaceArrow(Vector3 ball, Vector3 along, LineRenderer* back);
    void PlaceGauge(Vector3 ball, Vector3 along);
    void ShowGauge(bool shown);
    const Camera* ViewCamera() const;

    float maxPower = kMaxPower;
    float hitPower = 0.0f;
    Vector2 hitDirection{};
    float MinDistancetoCancelHit = 0.0f;
    Vector3 QPos{};
    Vector3 QPos2{};
    Vector3 ArrowStartPosition{};
    Vector3 BackDottedStartPosition{};
    mutable const Camera* camera_ = nullptr;
};

}  // namespace df
