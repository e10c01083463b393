/*
 * A contact limits the ball's speed and restarts a countdown, which the per-frame update turns
 * into the glow's fading opacity.
 */
#include "course/Bumper.h"

#include "course/CourseRules.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void Bumper::OnCollisionEnter2D(const Collision2D& collision) {
    if (Rigidbody2D* ball = collision.rigidbody) {
        // The kick is the physics' restitution; it must not beat a full-power shot.
        Vector2 v = ball->velocity();
        float speed = v.Magnitude();
        if (speed > CourseRules::kBallTopSpeed) {
            // Scaling the whole vector keeps the rebound's direction; at twice the cap, the
            // velocity is halved.
            ball->SetVelocity(v * (CourseRules::kBallTopSpeed / speed));
        }
    }
    ++hits_;
    flashLeft_ = kFlashSeconds;
    if (sound) {
        sound->Play();
    }
}

void Bumper::Update() {
    if (!flash) {
        return;
    }
    flashLeft_ = std::max(0.0f, flashLeft_ - engine().time().deltaTime());
    // Fades linearly from 1 to 0: 0.1 s after a hit, 0.15 / 0.25 gives 0.6.
    flash->color.a = flashLeft_ / kFlashSeconds;
}

}  // namespace df
