/*
 * Follows a ball from shot to rest and answers its contacts. While canHit_ is false, Update
 * watches the speed; below kRestSpeed the ball is stopped, made shootable and, in multiplayer, the
 * turn passes. HitBall only pushes: it leaves canHit_ alone, so the rest check runs only if
 * AllowShot(false) was called for the shot.
 */
#include "shot/Ball.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "shot/GameManager.h"
#include "shot/SoundManager.h"

namespace df {

void Ball::Awake() {
    if (HitEffectTemplate.valid()) {
        HitEffect = scene().Instantiate(HitEffectTemplate, &transform());
    }
    soundmanger = scene().FindComponent<SoundManager>("SoundManager");
}

void Ball::Update() {
    if (canHit_) {
        return;
    }
    if (rig->velocity().Magnitude() < kRestSpeed) {
        rig->SetVelocity({0, 0});
        // Turning canHit_ back on also ends the rest check, so one stop passes the turn once.
        AllowShot(true);
        if (gameManager && gameManager->Multiplayer()) {
            gameManager->NextPlayerTurn();
        }
    }
}

void Ball::HitBall(Vector2 direction, float power) {
    Vector2 impulse = direction * (powerMultiplier * power) * engine().time().deltaTime();
    rig->AddForce(impulse, ForceMode2D::Impulse);
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
    if (HitEffect) {
        HitEffect->SetActive(true);
        if (auto* burst = HitEffect->GetComponent<ParticleSystem>()) {
            burst->Play();
        }
        // Hide the burst 2 s after the latest contact; the ball runs no other sequence.
        StopAllCoroutines();
        StartCoroutine(MAkeActiveFAlse());
    }
    if (!soundmanger) {
        return;
    }
    if (collision.gameObject && collision.gameObject->CompareTag("Target")) {
        soundmanger->PlayBallHitSound();
    } else if (gameManager && !gameManager->levelMode) {
        // On a course a graze ticks and a full-power hit knocks.
        soundmanger->PlayWallHitSound(collision.relativeVelocity.Magnitude() / kLoudWallHit);
    } else {
        soundmanger->PlayWallHitSound();
    }
}

// With contacts at 0 s and 1.5 s, the second restarts the wait, so the burst hides at 3.5 s, not 2
// s.
Routine Ball::MAkeActiveFAlse() {
    co_await WaitForSeconds{2.0f};
    if (HitEffect) {
        HitEffect->SetActive(false);
    }
}

}  // namespace df
