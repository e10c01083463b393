/*
 * Plays the return of a ball from water as one coroutine over objects made once in Awake and
 * reused for each showing. Show starts Return, which swaps the ball's own picture for a ghost
 * copy, moves the ghost frame by frame from the entry point to the start, and swaps back on
 * arrival. Meanwhile PlaceRipple and PlaceWord redraw the ring and the word at the entry point.
 * Awake has to run before Show, since Return uses the ghost, drops and ripple without checking
 * them.
 */
#include "course/WaterSplash.h"

#include <cmath>

#include "course/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shot/Ball.h"
#include "shot/SoundManager.h"

namespace df {

namespace {

// The last point falls on the first, so 33 points close a ring of 32 segments.
constexpr int kRipplePoints = 33;
// The word floats this far above where the ball went in, world units.
constexpr float kWordLift = 0.9f;

}  // namespace

void WaterSplash::Awake() {
    ghost_ = scene().CreateObject("WaterGhost");
    ghostSprite_ = ghost_->AddComponent<SpriteRenderer>();
    ghostSprite_->SetSortingOrder(5);
    ghost_->SetActive(false);

    GameObject* drops = scene().CreateObject("WaterDrops");
    drops_ = drops->AddComponent<ParticleSystem>();
    drops_->burstCount = 22;
    drops_->speed = 2.6f;
    drops_->size = 0.12f;
    drops_->lifetime = 0.55f;
    drops_->startColor = Color::Hex(0xE8F6FF);
    drops_->endColor = Color::Hex(0x5FB8E8, 0.0f);

    GameObject* ripple = scene().CreateObject("WaterRipple");
    ripple_ = ripple->AddComponent<LineRenderer>();
    ripple_->SetWidth(0.07f);
    ripple_->SetSortingOrder(4);
    ripple_->SetPositionCount(kRipplePoints);
    ripple->SetActive(false);
}

void WaterSplash::Show(Ball& ball, Vector3 entered, Vector3 start) {
    if (sounds) {
        sounds->PlaySplashSound();
    }
    // A return still running is dropped before its closing steps, so the new one takes over the
    // same ghost, ripple and word instead of both moving them.
    StopAllCoroutines();
    StartCoroutine(Return(&ball, entered, start));
}

Routine WaterSplash::Return(Ball* ball, Vector3 entered, Vector3 start) {
    showing_ = true;
    auto* picture = ball->gameObject()->GetComponent<SpriteRenderer>();
    if (picture) {
        ghostSprite_->sprite = picture->sprite;
        ghostSprite_->size = picture->size;
        ghostSprite_->color = picture->color;
        picture->SetEnabled(false);
    }
    ghost_->SetActive(true);
    drops_->transform().SetPosition(entered);
    drops_->Play();
    ripple_->gameObject()->SetActive(true);
    Text* word = ui ? ui->waterText : nullptr;
    if (word) {
        word->gameObject()->SetActive(true);
    }
    float t = 0.0f;
    // The ripple outlasts the flight: the ball is back at 0.6 s, the ring fades until 0.8 s.
    const float total = std::fmax(kReturnSeconds, kRippleSeconds);
    while (t < total) {
        float back = std::fmin(t / kReturnSeconds, 1.0f);
        // Out of the water in a hop, easing down onto the start.
        float eased = 1.0f - (1.0f - back) * (1.0f - back);
        // At t = 0.3, back is 0.5 and eased 0.75: three quarters of the way, at the hop's full
        // height of 0.5.
        Vector3 at = Vector3::Lerp(entered, start, eased);
        at.y += 0.5f * std::sin(back * 3.14159265f);
        ghost_->transform().SetPosition(at);
        float wave = std::fmin(t / kRippleSeconds, 1.0f);
        PlaceRipple(entered, 0.15f + kRippleRadius * wave, 1.0f - wave);
        PlaceWord(entered);
        // The enabled() test lets this run once, on the first frame at or past 0.6 s.
        if (back >= 1.0f && picture && !picture->enabled()) {
            picture->SetEnabled(true);
            ghost_->SetActive(false);
            if (ui) {
                ui->UpdatePlayerStrokeUI();  // the penalty shows once the ball is back
            }
        }
        co_await NextFrame{};
        t += engine().time().deltaTime();
    }
    // One long frame can carry t from below 0.6 past 0.8 and skip the swap in the loop, so it is
    // repeated here.
    if (picture) {
        picture->SetEnabled(true);
    }
    ghost_->SetActive(false);
    ripple_->gameObject()->SetActive(false);
    if (word) {
        word->gameObject()->SetActive(false);
    }
    if (ui) {
        ui->UpdatePlayerStrokeUI();
    }
    showing_ = false;
}

void WaterSplash::PlaceRipple(Vector3 at, float radius, float alpha) {
    for (int i = 0; i < kRipplePoints; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / (kRipplePoints - 1);
        ripple_->SetPosition(i, at + Vector3{std::cos(a) * radius, std::sin(a) * radius, -1.0f});
    }
    ripple_->SetColor(Color(1, 1, 1, 0.8f * alpha));
}

void WaterSplash::PlaceWord(Vector3 at) {
    Text* word = ui ? ui->waterText : nullptr;
    if (!word) {
        return;
    }
    // Looked up on first use and kept; while none is found, each frame tries again.
    if (!camera_) {
        camera_ = Camera::main(scene());
    }
    auto* rect = word->gameObject()->GetComponent<RectTransform>();
    if (rect && camera_) {
        Vector3 screen = camera_->WorldToScreenPoint(at + Vector3{0, kWordLift, 0});
        rect->SetScreenPosition({screen.x, screen.y});
    }
}

}  // namespace df
