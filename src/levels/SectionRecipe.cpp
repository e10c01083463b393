/*
 * Builds the physical copy of a section template: a root object whose children carry the colliders
 * and sprites of the discs, boxes, posts and holes. Make stores a template and its hooks in a
 * Template whose call runs Build. Build creates the root, then passes the entries to the Add
 * helpers, which place an object through Piece, give it its physics and finish with Dress for the
 * look. Hooks run as soon as their hole is complete, while the copy is still being built, so a
 * hook can add its own components to it.
 */
#include "levels/SectionRecipe.h"

#include <optional>
#include <utility>

#include "assets/DiscSkin.h"
#include "assets/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Theme.h"

namespace df {

namespace {

// Chooses only the picture. Physics and tags are set by the Add helpers, so walls and blocks can
// differ here and still collide alike.
enum class Look { Target, Pocket, Hazard, Wall, Block, Bumper };

// Draw order on the table: holes under walls under discs.
constexpr int kHoleOrder = 1;
constexpr int kWallOrder = 2;
constexpr int kDiscOrder = 10;  // level with the cue ball

struct Picture {
    const char* sprite;
    Color tint;
    int order;
    bool shadow;
    // When set, Dress takes the texture from the face's key and ignores the sprite name.
    std::optional<DiscSkin> face = std::nullopt;
};

// A rubber post: dark rim, bright core, bigger than any disc.
constexpr DiscSkin kBumperFace{Palette::kStoneDark, Theme::kSecondary, DiscSkin::Pattern::Bullseye};

Picture PictureOf(Look look) {
    switch (look) {
        case Look::Target:
            return {"target_disc", Color::White(), kDiscOrder, true};
        case Look::Pocket:
            return {"pocket", Color::White(), kHoleOrder, false};
        case Look::Hazard:
            return {"hazard_hole", Color::White(), kHoleOrder, false};
        case Look::Wall:
            return {"wall", Color::White(), kWallOrder, true};
        // Blocks in the same stone, a shade darker, so they read as lumps, not rails.
        case Look::Block:
            return {"wall", Color(0.82f, 0.82f, 0.86f), kWallOrder, true};
        case Look::Bumper:
            return {"disc", Color::White(), kWallOrder, true, kBumperFace};
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new Look lacks a case.
    return {"white", Color::White(), kWallOrder, false};
}

void Dress(GameObject& object, Look look, Vector2 size) {
    Picture picture = PictureOf(look);
    std::string texture = picture.face ? picture.face->Key() : picture.sprite;
    auto* sprite = object.AddComponent<SpriteRenderer>(texture, size);
    sprite->color = picture.tint;
    sprite->dropShadow = picture.shadow;
    sprite->SetSortingOrder(picture.order);
}

// Position and angle are local to the root, so moving the root moves the whole section. The angle
// is in degrees about z.
GameObject* Piece(Scene& scene, GameObject& root, const char* name, const char* tag, Vector2 at,
                  float angle = 0.0f) {
    GameObject* object = scene.CreateObject(name, &root.transform());
    object->SetTag(tag);
    object->transform().SetLocalPosition({at.x, at.y, 0.0f});
    object->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    return object;
}

void AddTarget(Scene& scene, GameObject& root, Vector2 at) {
    GameObject* disc = Piece(scene, root, "Target", "Target", at);
    auto* body = disc->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetMass(SectionRecipe::kDiscMass);
    body->SetLinearDamping(SectionRecipe::kDiscDamping);
    // A full-power hit moves a disc further than its radius in one step.
    body->SetBullet(true);
    auto* circle = disc->AddComponent<CircleCollider2D>();
    circle->SetRadius(SectionTemplate::kDiscRadius);
    circle->SetRestitution(SectionRecipe::kDiscBounce);
    // Sprite sizes are full widths, hence twice the radius: 0.17 gives a picture 0.34 across,
    // matching the collider.
    Dress(*disc, Look::Target, Vector2{1, 1} * (2 * SectionTemplate::kDiscRadius));
}

GameObject* AddHole(Scene& scene, GameObject& root, const char* name, const char* tag, Vector2 at,
                    float radius, Look look) {
    GameObject* hole = Piece(scene, root, name, tag, at);
    auto* trigger = hole->AddComponent<CircleCollider2D>();
    trigger->SetRadius(radius);
    // A trigger reports a disc entering without pushing it back, so the disc can roll over the
    // hole.
    trigger->SetTrigger(true);
    Dress(*hole, look, Vector2{1, 1} * (2 * radius));
    return hole;
}

void AddBox(Scene& scene, GameObject& root, const SectionTemplate::Box& b) {
    // Walls and blocks share the "Wall" tag and the same bounce; only the object name and the look
    // tell them apart.
    GameObject* piece = Piece(scene, root, b.wall ? "Wall" : "Block", "Wall", b.center, b.angle);
    auto* box = piece->AddComponent<BoxCollider2D>();
    box->SetSize(b.size);
    box->SetRestitution(SectionRecipe::kWallBounce);
    Dress(*piece, b.wall ? Look::Wall : Look::Block, b.size);
}

void AddBumper(Scene& scene, GameObject& root, const SectionTemplate::Bumper& b) {
    GameObject* post = Piece(scene, root, "Bumper", "Wall", b.center);
    auto* circle = post->AddComponent<CircleCollider2D>();
    circle->SetRadius(b.radius);
    circle->SetRestitution(SectionRecipe::kBumperBounce);
    Dress(*post, Look::Bumper, Vector2{1, 1} * (2 * b.radius));
}

}  // namespace

Template SectionRecipe::Make(SectionTemplate section, SectionHooks hooks) {
    // The lambda owns its section and hooks, because it may run after the caller's objects are
    // gone.
    return Template([section = std::move(section), hooks = std::move(hooks)](Scene& scene) {
        return Build(scene, section, hooks);
    });
}

GameObject* SectionRecipe::Build(Scene& scene, const SectionTemplate& section,
                                 const SectionHooks& hooks) {
    // Held until return, so the pieces and the hooks' additions are made inside the scope too.
    Scene::BuildScope scope(scene);
    GameObject* root = scene.CreateObject(section.RootName());
    // Targets are created in template order and are the only pieces given a Rigidbody2D, which
    // lets SectionSolver find them by that component.
    for (const auto& t : section.targets) {
        AddTarget(scene, *root, t.position);
    }
    for (const auto& b : section.boxes) {
        AddBox(scene, *root, b);
    }
    for (const auto& b : section.bumpers) {
        AddBumper(scene, *root, b);
    }
    // A template without a pocket still builds; its pocket hook is then not called.
    if (section.pocket) {
        GameObject* pocket = AddHole(scene, *root, "Pocket", "Pocket", section.pocket->position,
                                     SectionTemplate::kPocketRadius, Look::Pocket);
        if (hooks.pocket) {
            hooks.pocket(pocket, static_cast<int>(section.targets.size()));
        }
    }
    for (const auto& h : section.hazards) {
        GameObject* hazard = AddHole(scene, *root, "Hazard", "DeathHole", h.position,
                                     SectionTemplate::kHazardRadius, Look::Hazard);
        if (hooks.hazard) {
            hooks.hazard(hazard);
        }
    }
    return root;
}

}  // namespace df
