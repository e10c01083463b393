#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace df {

class GameManager;
class GameObject;
class Rigidbody2D;
class SoundManager;

// A shootable disc: turns a shot into an impulse, notices when it rests, and
// answers every contact with a burst and a sound.
class Ball : public Component {
  public:
    Rigidbody2D* rig = nullptr;
    float powerMultiplier = 25.0f;
    GameManager* gameManager = nullptr;
    GameObject* Direction = nullptr;
    Template HitEffectTemplate;       // the contact effect as placed in the scene
    GameObject* HitEffect = nullptr;  // the ball's own copy, made on creation
    SoundManager* soundmanger = nullptr;

    static constexpr float kRestSpeed = 0.1f;
    // A course wall met at this speed (units per second) or more knocks at full loudness.
    static constexpr float kLoudWallHit = 12.0f;

    // Finds the sound manager and makes the ball's own contact effect.
    void Awake() override;
    // Notices when the shot ball comes to rest: shootable again; in hot-seat play the turn passes.
    void Update() override;
    // Every contact: the burst at the contact point and the hit sound.
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // The aiming input releases a shot: an impulse of power × powerMultiplier along direction.
    void HitBall(Vector2 direction, float power);
    // Hides the contact effect again after its burst.
    Routine MAkeActiveFAlse();

    /// Whether the ball may be shot: it rests and no shot of it is under way.
    bool canHit() const { return canHit_; }
    /// The one place that changes it: a shot starts (false), or the ball is put at rest by the
    /// game (true). The ball itself turns it back on when it comes to rest.
    void AllowShot(bool allowed) { canHit_ = allowed; }

  private:
    bool canHit_ = true;
};

}  // namespace df
