/*
 * Checks how a parsed section layout becomes game objects. Layout() reads the text in kLayout,
 * SectionRecipe::Make turns it into a Template, and Scene::Instantiate builds a copy of that: one
 * root with a child for each piece. The tests look the children up by name or tag and compare
 * colliders, bodies and sprites with the numbers in the text. They need the scene that SetUp
 * loads, and a change to kLayout means changing the counts and sizes expected here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/DiscSkin.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionRecipe.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Nine pieces: three targets, a pocket, two hazards, a wall, a block and a bumper. They have to
// pass the placement checks of Read as well, or Layout() fails.
const char* kLayout =
    "name Test bed\n"
    "target 0.8 1.9\n"
    "target -0.4 2.4\n"
    "target 1.5 0.0\n"
    "pocket 1.9 3.1\n"
    "hazard -1.6 0.2\n"
    "hazard 1.6 -1.6\n"
    "wall -2.0 -1.0 -1.0 -1.0 0.2\n"
    "block 1.0 -1.2 0.6 0.3 30\n"
    "bumper 0.0 0.5 0.25\n";

SectionTemplate Layout() {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and GoogleTest
    // allows it only in functions returning void.
    auto r = SectionLibrary::Read(kLayout, "section_07.txt", 7);
    EXPECT_TRUE(r.ok()) << r.errors.front().ToString();
    return r.section;
}

// Looks at direct children only and keeps their order. It returns an empty list when no name
// matches, so a caller must check the size or be sure of a match before taking [0].
std::vector<GameObject*> ChildrenNamed(GameObject& root, const std::string& name) {
    std::vector<GameObject*> found;
    for (Transform* child : root.transform().children()) {
        if (child->gameObject()->name() == name) {
            found.push_back(child->gameObject());
        }
    }
    return found;
}

class SectionRecipeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty scene, so tag lookups find only what the test itself builds.
        t.Load("Play", [](Scene&) {});
    }
    test::TestEngine t;
};

TEST_F(SectionRecipeTest, BuildsTheTreeUnderOneRoot) {
    Scene& scene = t.scene();
    GameObject* root = scene.Instantiate(SectionRecipe::Make(Layout()), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Section 07");
    EXPECT_EQ(root->transform().childCount(), 9);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Target").size(), 3u);
    EXPECT_EQ(scene.FindGameObjectsWithTag("DeathHole").size(), 2u);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Pocket").size(), 1u);
    // Wall, block and bumper share the tag Wall, though their names differ.
    EXPECT_EQ(scene.FindGameObjectsWithTag("Wall").size(), 3u);
    for (GameObject* o : scene.FindGameObjectsWithTag("Target")) {
        EXPECT_EQ(o->transform().parent(), &root->transform());
    }
}

TEST_F(SectionRecipeTest, TargetsAreLivelyDiscs) {
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), nullptr);
    std::vector<GameObject*> targets = ChildrenNamed(*root, "Target");
    ASSERT_EQ(targets.size(), 3u);
    GameObject* first = targets[0];
    EXPECT_EQ(first->tag(), "Target");
    // The root sits at the origin here, so world positions equal those in the text, and targets[0]
    // is the first target line.
    EXPECT_NEAR(first->transform().position().x, 0.8f, 1e-5f);
    EXPECT_NEAR(first->transform().position().y, 1.9f, 1e-5f);
    auto* body = first->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->mass(), 1.0f, 1e-5f);
    EXPECT_NEAR(body->linearDamping(), 1.2f, 1e-6f);
    auto* circle = first->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->isTrigger());
    EXPECT_NEAR(circle->radius(), 0.17f, 1e-6f);
    EXPECT_NEAR(circle->restitution(), 0.8f, 1e-6f);
}

TEST_F(SectionRecipeTest, HolesAreTriggersOfTheirSize) {
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), nullptr);
    std::vector<GameObject*> pockets = ChildrenNamed(*root, "Pocket");
    ASSERT_EQ(pockets.size(), 1u);
    auto* pocket = pockets[0]->GetComponent<CircleCollider2D>();
    ASSERT_NE(pocket, nullptr);
    EXPECT_TRUE(pocket->isTrigger());
    EXPECT_NEAR(pocket->radius(), 0.32f, 1e-6f);
    EXPECT_EQ(pockets[0]->GetComponent<Rigidbody2D>(), nullptr);
    for (GameObject* hazard : ChildrenNamed(*root, "Hazard")) {
        EXPECT_EQ(hazard->tag(), "DeathHole");
        auto* trigger = hazard->GetComponent<CircleCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_NEAR(trigger->radius(), 0.30f, 1e-6f);
    }
}

TEST_F(SectionRecipeTest, ObstaclesAreStaticSolids) {
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), nullptr);
    std::vector<GameObject*> walls = ChildrenNamed(*root, "Wall");
    ASSERT_EQ(walls.size(), 1u);
    auto* wall = walls[0]->GetComponent<BoxCollider2D>();
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->isTrigger());
    // From x -2 to -1 is a length of 1, plus half the 0.2 thickness at both ends: 1.2.
    EXPECT_NEAR(wall->size().x, 1.2f, 1e-5f);
    EXPECT_NEAR(wall->size().y, 0.2f, 1e-5f);
    EXPECT_EQ(wall->attachedRigidbody(), nullptr);
    std::vector<GameObject*> blocks = ChildrenNamed(*root, "Block");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NEAR(blocks[0]->transform().rotation(), 30.0f, 1e-4f);
    // The turned box covers a point just inside its long side's end.
    t.Step();
    auto* block = blocks[0]->GetComponent<BoxCollider2D>();
    float rad = 30.0f * 3.14159265f / 180.0f;
    // Goes 0.28 from the centre along the turned axis, 0.02 short of the half length 0.3, which
    // gives about (1.24, -1.06).
    Vector2 alongEnd = Vector2{1.0f, -1.2f} + Vector2{std::cos(rad), std::sin(rad)} * 0.28f;
    EXPECT_TRUE(block->OverlapPoint(alongEnd));
    // An unturned 0.6 by 0.3 box would hold this point, as 0.28 < 0.3 and 0.12 < 0.15. In the
    // turned box it lies about 0.24 off the long axis, beyond 0.15, so this fails if the rotation
    // is ignored.
    EXPECT_FALSE(
        block->OverlapPoint(Vector2{1.0f, -1.2f} + Vector2{0.28f, 0.0f} + Vector2{0.0f, -0.12f}));
    std::vector<GameObject*> bumpers = ChildrenNamed(*root, "Bumper");
    ASSERT_EQ(bumpers.size(), 1u);
    auto* post = bumpers[0]->GetComponent<CircleCollider2D>();
    ASSERT_NE(post, nullptr);
    EXPECT_GE(post->restitution(), 0.95f);
    EXPECT_EQ(post->attachedRigidbody(), nullptr);
}

TEST_F(SectionRecipeTest, EveryPieceIsDrawnAtItsSizeWithDiscsOnTop) {
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), nullptr);
    struct Expect {
        const char* name;
        const char* sprite;
        Vector2 size;
    };
    // Round pieces are drawn at their diameter: a target of radius 0.17 is 0.34 wide. The bumper
    // has no fixed sprite name here, so null skips that comparison and the DiscSkin check covers
    // it.
    const Expect expects[] = {
        {"Target", "target_disc", {0.34f, 0.34f}}, {"Pocket", "pocket", {0.64f, 0.64f}},
        {"Hazard", "hazard_hole", {0.60f, 0.60f}}, {"Wall", "wall", {1.2f, 0.2f}},
        {"Block", "wall", {0.6f, 0.3f}},           {"Bumper", nullptr, {0.5f, 0.5f}},
    };
    int discOrder =
        ChildrenNamed(*root, "Target")[0]->GetComponent<SpriteRenderer>()->sortingOrder();
    for (const Expect& e : expects) {
        for (GameObject* piece : ChildrenNamed(*root, e.name)) {
            auto* sprite = piece->GetComponent<SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << e.name;
            if (e.sprite != nullptr) {
                EXPECT_EQ(sprite->sprite, e.sprite) << e.name;
            }
            EXPECT_NEAR(sprite->size.x, e.size.x, 1e-5f) << e.name;
            EXPECT_NEAR(sprite->size.y, e.size.y, 1e-5f) << e.name;
            // Posts wear a face of their own, nothing else does.
            EXPECT_EQ(DiscSkin::FromKey(sprite->sprite).has_value(),
                      std::string(e.name) == "Bumper")
                << e.name;
            // A lower sortingOrder is drawn first, so the strict comparison keeps targets above
            // the other pieces.
            if (std::string(e.name) != "Target") {
                EXPECT_LT(sprite->sortingOrder(), discOrder) << e.name;
            }
        }
    }
}

TEST_F(SectionRecipeTest, HooksSeeThePocketWithItsTargetCountAndEachHazard) {
    std::vector<std::pair<GameObject*, int>> pockets;
    std::vector<GameObject*> hazards;
    SectionHooks hooks;
    // The hooks hold references to the local vectors, so they must not run after this test
    // returns.
    hooks.pocket = [&](GameObject* pocket, int count) { pockets.emplace_back(pocket, count); };
    hooks.hazard = [&](GameObject* hazard) { hazards.push_back(hazard); };
    Template recipe = SectionRecipe::Make(Layout(), hooks);
    // One Template serves several copies, and the hooks run for each copy: 2 pockets in all, and 2
    // hazards twice makes 4.
    GameObject* first = t.scene().Instantiate(recipe, nullptr);
    GameObject* second = t.scene().Instantiate(recipe, nullptr);
    ASSERT_EQ(pockets.size(), 2u);
    EXPECT_EQ(pockets[0].first->tag(), "Pocket");
    EXPECT_EQ(pockets[0].first->transform().parent(), &first->transform());
    EXPECT_EQ(pockets[1].first->transform().parent(), &second->transform());
    EXPECT_EQ(pockets[0].second, 3);
    ASSERT_EQ(hazards.size(), 4u);
    for (GameObject* h : hazards) {
        EXPECT_EQ(h->tag(), "DeathHole");
    }
}

TEST_F(SectionRecipeTest, CopiesPlacedUnderAParentKeepTheLayout) {
    GameObject* parent = t.scene().CreateObject("Sections");
    parent->transform().SetPosition({0.0f, 10.0f, 0.0f});
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), &parent->transform());
    EXPECT_NEAR(root->transform().position().y, 10.0f, 1e-5f);
    GameObject* pocket = ChildrenNamed(*root, "Pocket")[0];
    EXPECT_NEAR(pocket->transform().position().x, 1.9f, 1e-5f);
    // The layout is kept relative to the root, so the pocket's y of 3.1 plus the parent's 10 gives
    // 13.1.
    EXPECT_NEAR(pocket->transform().position().y, 13.1f, 1e-5f);
}

TEST_F(SectionRecipeTest, AHiddenSectionKeepsItsDiscsOutOfPlay) {
    GameObject* root = t.scene().Instantiate(SectionRecipe::Make(Layout()), nullptr);
    // Only the root is switched; the children follow it, and the tag lookup leaves out objects
    // that are inactive through a parent.
    root->SetActive(false);
    t.Step(2);
    EXPECT_TRUE(t.scene().FindGameObjectsWithTag("Target").empty());
    root->SetActive(true);
    t.Step(2);
    EXPECT_EQ(t.scene().FindGameObjectsWithTag("Target").size(), 3u);
}

}  // namespace
}  // namespace df
