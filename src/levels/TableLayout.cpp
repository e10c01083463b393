#include "levels/TableLayout.h"

#include "assets/Palette.h"
#include "assets/TableTheme.h"
#include "levels/SectionRecipe.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/AnimtedLineRenderer.h"
#include "shot/Ball.h"

namespace df {

namespace {

// Drawing layers, back to front.
constexpr int kFeltOrder = -10;
constexpr int kRailOrder = -5;
constexpr int kDiscOrder = 10;
constexpr int kLineOrder = 5;

void AddRail(Scene& scene, GameObject* table, const char* name, Vector2 centre, Vector2 size) {
    GameObject* rail = scene.CreateObject(name, &table->transform());
    rail->SetTag("Wall");
    rail->transform().SetLocalPosition({centre.x, centre.y, 0});
    auto* box = rail->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetRestitution(SectionRecipe::kWallBounce);
    box->SetFriction(0.1f);
    auto* sprite = rail->AddComponent<SpriteRenderer>("rail", size);
    sprite->SetSortingOrder(kRailOrder);
    sprite->dropShadow = true;
}

}  // namespace

GameObject* TableLayout::BuildTable(Scene& scene) {
    GameObject* table = scene.CreateObject("Table");
    float width = kRight - kLeft;
    float height = kTop - kBottom;
    Vector2 centre{(kLeft + kRight) / 2, (kBottom + kTop) / 2};
    GameObject* felt = scene.CreateObject("Felt", &table->transform());
    felt->transform().SetLocalPosition({centre.x, centre.y, 0});
    felt->AddComponent<SpriteRenderer>("felt", Vector2{width, height})->SetSortingOrder(kFeltOrder);

    float outerW = width + 2 * kRail;
    AddRail(scene, table, "Rail Left", {kLeft - kRail / 2, centre.y}, {kRail, height + 2 * kRail});
    AddRail(scene, table, "Rail Right", {kRight + kRail / 2, centre.y},
            {kRail, height + 2 * kRail});
    AddRail(scene, table, "Rail Top", {centre.x, kTop + kRail / 2}, {outerW, kRail});
    AddRail(scene, table, "Rail Bottom", {centre.x, kBottom - kRail / 2}, {outerW, kRail});
    return table;
}

void TableLayout::DressTable(Scene& scene, const TableTheme& theme) {
    if (GameObject* table = scene.Find("Table")) {
        for (SpriteRenderer* sprite : table->GetComponentsInChildren<SpriteRenderer>()) {
            bool felt = sprite->gameObject()->name() == "Felt";
            sprite->sprite = felt ? theme.FeltTexture() : theme.RailTexture();
        }
    }
    if (auto* camera = scene.FindComponent<Camera>("Camera")) {
        camera->backgroundColor = theme.background;
    }
}

Template TableLayout::HitEffect() {
    return Template([](Scene& scene) {
        GameObject* effect = scene.CreateObject("HitEffect");
        auto* burst = effect->AddComponent<ParticleSystem>();
        // Warm sparks that read against the white cue disc and the felt.
        burst->startColor = Color(1.0f, 0.82f, 0.3f, 1.0f);
        burst->endColor = Color(1.0f, 0.45f, 0.15f, 0.0f);
        burst->burstCount = 18;
        burst->size = 0.16f;
        burst->speed = 3.6f;
        effect->SetActive(false);
        return effect;
    });
}

GameObject* TableLayout::BuildDisc(Scene& scene, const char* name, Vector2 at, const char* sprite,
                                   float radius) {
    GameObject* disc = scene.CreateObject(name);
    disc->transform().SetPosition({at.x, at.y, 0});
    auto* body = disc->AddComponent<Rigidbody2D>();
    body->SetMass(SectionRecipe::kDiscMass);
    body->SetLinearDamping(SectionRecipe::kDiscDamping);
    body->SetBullet(true);
    auto* circle = disc->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetRestitution(SectionRecipe::kDiscBounce);
    circle->SetFriction(0.05f);
    auto* picture = disc->AddComponent<SpriteRenderer>(sprite, Vector2{2 * radius, 2 * radius});
    picture->SetSortingOrder(kDiscOrder);
    picture->dropShadow = true;
    return disc;
}

GameObject* TableLayout::BuildShootableDisc(Scene& scene, const char* name, Vector2 at,
                                            float radius) {
    GameObject* disc = BuildDisc(scene, name, at, "cue_ball", radius);

    // The back aiming line: a dotted strip whose sheet scrolls while shown.
    GameObject* line = scene.CreateObject("Line", &disc->transform());
    auto* strip = line->AddComponent<LineRenderer>();
    strip->material.SetTexture("dotted_sheet");
    strip->SetWidth(0.14f);
    strip->SetColor(Color(1, 1, 1, 0.85f));
    strip->SetSortingOrder(kLineOrder);
    line->AddComponent<AnimtedLineRenderer>();
    line->SetActive(false);

    GameObject* direction = scene.CreateObject("Direction", &disc->transform());

    auto* ball = disc->AddComponent<Ball>();
    ball->rig = disc->GetComponent<Rigidbody2D>();
    ball->Direction = direction;
    ball->HitEffectTemplate = HitEffect();
    return disc;
}

}  // namespace df
