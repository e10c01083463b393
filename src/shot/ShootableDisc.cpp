/*
 * Assembles the discs of the play area as scene objects. BuildDisc makes the part any disc needs,
 * a body, a round collider and a picture, and Build adds what turns one into a player's ball: the
 * aiming line, a direction child and the Ball component wired to them.
 */
#include "shot/ShootableDisc.h"

#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/AnimtedLineRenderer.h"
#include "shot/Ball.h"

namespace df {

Template ShootableDisc::HitEffect() {
    // The lambda captures nothing, so the template can build its effect later in whichever scene
    // it is given.
    return Template([](Scene& scene) {
        GameObject* effect = scene.CreateObject("HitEffect");
        auto* burst = effect->AddComponent<ParticleSystem>();
        // Warm sparks that read against the white cue disc and the felt.
        burst->startColor = Color(1.0f, 0.82f, 0.3f, 1.0f);
        // Alpha ends at 0, so the sparks fade out instead of vanishing abruptly.
        burst->endColor = Color(1.0f, 0.45f, 0.15f, 0.0f);
        burst->burstCount = 18;
        burst->size = 0.16f;
        burst->speed = 3.6f;
        effect->SetActive(false);
        return effect;
    });
}

GameObject* ShootableDisc::BuildDisc(Scene& scene, const char* name, Vector2 at, const char* sprite,
                                     float radius, const Material& material) {
    GameObject* disc = scene.CreateObject(name);
    disc->transform().SetPosition({at.x, at.y, 0});
    auto* body = disc->AddComponent<Rigidbody2D>();
    body->SetMass(material.mass);
    body->SetLinearDamping(material.damping);
    // Bullet bodies get continuous collision checks, so a hard shot does not pass through thin
    // obstacles between two steps.
    body->SetBullet(true);
    auto* circle = disc->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetRestitution(material.bounce);
    circle->SetFriction(0.05f);
    // The picture's side is twice the radius, so the drawn edge matches the collider: radius 0.25
    // gives a 0.5 square.
    auto* picture = disc->AddComponent<SpriteRenderer>(sprite, Vector2{2 * radius, 2 * radius});
    picture->SetSortingOrder(kDiscOrder);
    picture->dropShadow = true;
    return disc;
}

GameObject* ShootableDisc::Build(Scene& scene, const char* name, Vector2 at, float radius,
                                 const Material& material) {
    GameObject* disc = BuildDisc(scene, name, at, "cue_ball", radius, material);

    // The back aiming line: a dotted strip whose sheet scrolls while shown.
    GameObject* line = scene.CreateObject("Line", &disc->transform());
    auto* strip = line->AddComponent<LineRenderer>();
    strip->material.SetTexture("dotted_sheet");
    strip->SetWidth(0.14f);
    strip->SetColor(Color(1, 1, 1, 0.85f));
    strip->SetSortingOrder(kLineOrder);
    line->AddComponent<AnimtedLineRenderer>();
    // Starts hidden; MouseManager shows it when an aim begins and hides it when the aim ends.
    line->SetActive(false);

    GameObject* direction = scene.CreateObject("Direction", &disc->transform());

    auto* ball = disc->AddComponent<Ball>();
    // Relies on BuildDisc having added the body already.
    ball->rig = disc->GetComponent<Rigidbody2D>();
    ball->Direction = direction;
    ball->HitEffectTemplate = HitEffect();
    return disc;
}

}  // namespace df
