/*
 * Lays out a fixed table by hand: an orthographic camera first, then flat sprites made through one
 * helper, then two lines and a particle burst. The objects get drawable components only, so
 * nothing here collides or takes input. What covers what is set by sorting orders, from -20 for
 * the felt up to 5 for the aiming lines.
 */
#include "scenes/DemoTable.h"

#include <string>

#include "assets/DiscSkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Theme.h"

namespace df {

namespace {

// Returns the renderer, not the object, so a caller can set dropShadow or swap the sprite on the
// result. The angle is in degrees about z.
SpriteRenderer* AddSprite(Scene& scene, const std::string& name, const std::string& sprite,
                          Vector3 pos, Vector2 size, int order, float angle = 0.0f) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles({0, 0, angle});
    auto* s = o->AddComponent<SpriteRenderer>(sprite, size);
    s->SetSortingOrder(order);
    return s;
}

}  // namespace

void DemoTable::Build(Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height: 8 shows 16 units, and the rails end at 6.85 + 0.3 = 7.15, leaving
    // 0.85 free above and below.
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Theme::kBackground;

    // Table: felt inside four wooden rails.
    AddSprite(scene, "Felt", "felt", {0, 0, 0}, {8.2f, 13.2f}, -20);
    AddSprite(scene, "RailTop", "rail", {0, 6.85f, 0}, {9.0f, 0.6f}, -10);
    AddSprite(scene, "RailBottom", "rail", {0, -6.85f, 0}, {9.0f, 0.6f}, -10, 180.0f);
    // The side rails are the same horizontal picture turned a quarter. Their length is 2 * (6.85 +
    // 0.3) = 14.3, so they fill the corners. Their inner edges lie 8.1 apart, and the 8.2 wide
    // felt tucks 0.05 under each.
    AddSprite(scene, "RailLeft", "rail", {-4.35f, 0, 0}, {14.3f, 0.6f}, -10, 90.0f);
    AddSprite(scene, "RailRight", "rail", {4.35f, 0, 0}, {14.3f, 0.6f}, -10, -90.0f);
    // A long wall and a turned one: sliced, so their bevels keep their width.
    AddSprite(scene, "Wall", "wall", {-0.4f, 2.2f, 0}, {2.4f, 0.4f}, -5)->dropShadow = true;
    AddSprite(scene, "WallTurned", "wall", {2.2f, -3.6f, 0}, {1.8f, 0.35f}, -5, 30.0f)->dropShadow =
        true;
    AddSprite(scene, "Pocket", "pocket", {0, 5.0f, 0}, {1.3f, 1.3f}, -8);
    AddSprite(scene, "Hazard", "hazard_hole", {2.6f, -1.2f, 0}, {1.2f, 1.2f}, -8);

    // Ten discs: the cue ball, a rack of targets and a few skins.
    auto* cue = AddSprite(scene, "Player", "cue_ball", {0, -4.0f, 0}, {0.8f, 0.8f}, 0);
    cue->dropShadow = true;
    const Vector3 rack[] = {{0, 3.2f, 0},     {-0.45f, 3.95f, 0}, {0.45f, 3.95f, 0},
                            {-2.5f, 0.5f, 0}, {2.4f, 2.4f, 0},    {-2.8f, -3.0f, 0}};
    int n = 0;
    for (Vector3 p : rack) {
        auto* d =
            AddSprite(scene, "Target" + std::to_string(n++), "target_disc", p, {0.8f, 0.8f}, 0);
        d->dropShadow = true;
    }
    for (int i = 0; i < 3; ++i) {
        auto* d = AddSprite(scene, "Skin" + std::to_string(i), "",
                            {-1.0f + 1.0f * static_cast<float>(i), -1.6f, 0}, {0.8f, 0.8f}, 0);
        // Picks entries 3, 10 and 17, and sets the sprite after creation because the key comes
        // from the catalogue.
        d->sprite = DiscSkin::Catalogue(i * 7 + 3).Key();
        d->dropShadow = true;
    }

    // The aiming lines through the cue ball: arrow ahead, marching dots behind.
    GameObject* arrow = scene.CreateObject("Arrow");
    auto* a = arrow->AddComponent<LineRenderer>();
    a->material.SetTexture("arrow");
    a->SetWidth(0.35f);
    // Starts at y -3.6, the cue disc's upper edge (-4.0 + 0.4); the line behind starts at its
    // lower edge, -4.4.
    a->SetPositions({{0.09f, -3.6f, -1}, {0.6f, -2.1f, 0}});
    a->SetSortingOrder(5);
    GameObject* back = scene.CreateObject("Line");
    auto* b = back->AddComponent<LineRenderer>();
    b->material.SetTexture("dotted_sheet");
    // Shows one sixteenth of the sheet's height; with the offset below, that is the strip from
    // 15/16 to 1.
    b->material.SetTextureScale("_MainTex", {0.25f, 1.0f / 16.0f});
    b->material.SetTextureOffset("_MainTex", {0.0f, 1.0f - 1.0f / 16.0f});
    b->SetWidth(0.2f);
    b->SetColor(Color(1, 1, 1, 0.85f));
    b->SetPositions({{-0.09f, -4.4f, -1}, {-0.6f, -5.9f, 0}});
    b->SetSortingOrder(5);

    GameObject* burst = scene.CreateObject("HitEffect");
    burst->transform().SetPosition({-2.2f, 4.9f, 0});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->startColor = Theme::kCoin;
    ps->endColor = Color(1, 1, 1, 0);
    ps->playOnAwake = true;
}

}  // namespace df
