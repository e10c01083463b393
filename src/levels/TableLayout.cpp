/*
 * Builds the pool table as scene objects, gives it its look, and makes the discs that roll on it.
 * BuildTable puts the felt and rails under one root, and DressTable later finds that root and the
 * felt by name to swap their textures, so it has an effect on the table only once that root
 * exists. Discs are delegated to ShootableDisc with one shared material, so plain and shootable
 * discs get the same mass, damping and bounce.
 */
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
#include "shot/ShootableDisc.h"

namespace df {

namespace {

// Drawing layers, back to front.
constexpr int kFeltOrder = -10;
constexpr int kRailOrder = -5;
constexpr ShootableDisc::Material kDiscMaterial{
    SectionRecipe::kDiscMass, SectionRecipe::kDiscDamping, SectionRecipe::kDiscBounce};

// The collider and the picture take the same size, so the visible edge is where discs bounce. The
// centre is local to the table root.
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
    // With the present edges the inside is 5.1 by 7.8, centred on (0, -0.3).
    Vector2 centre{(kLeft + kRight) / 2, (kBottom + kTop) / 2};
    GameObject* felt = scene.CreateObject("Felt", &table->transform());
    felt->transform().SetLocalPosition({centre.x, centre.y, 0});
    felt->AddComponent<SpriteRenderer>("felt", Vector2{width, height})->SetSortingOrder(kFeltOrder);

    float outerW = width + 2 * kRail;
    // Each rail's centre lies half a thickness outside the edge, so its inner face is exactly on
    // it: the left one spans x -2.79 to -2.55. Side and end rails overlap at the corners, leaving
    // no gap.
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
            // Anything under the table not named "Felt" gets the rail texture, so a new sprite
            // there needs its own case.
            bool felt = sprite->gameObject()->name() == "Felt";
            sprite->sprite = felt ? theme.FeltTexture() : theme.RailTexture();
        }
    }
    if (auto* camera = scene.FindComponent<Camera>("Camera")) {
        camera->backgroundColor = theme.background;
    }
}

Template TableLayout::HitEffect() {
    return ShootableDisc::HitEffect();
}

GameObject* TableLayout::BuildDisc(Scene& scene, const char* name, Vector2 at, const char* sprite,
                                   float radius) {
    return ShootableDisc::BuildDisc(scene, name, at, sprite, radius, kDiscMaterial);
}

GameObject* TableLayout::BuildShootableDisc(Scene& scene, const char* name, Vector2 at,
                                            float radius) {
    return ShootableDisc::Build(scene, name, at, radius, kDiscMaterial);
}

}  // namespace df
