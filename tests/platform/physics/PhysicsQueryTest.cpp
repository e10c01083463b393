/*
 * Checks point and ray queries against a small physics scene that is rebuilt for each test. Points
 * and rays go to the scene's PhysicsWorld, and hits are identified by the name of the object that
 * owns the collider. Some tests first move, hide or create objects, because a query has to reflect
 * the scene as it stands and not as it was at the last physics step. The expected results follow
 * from the positions and sizes chosen in the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// A small board: a tile, a turned tile, a scaled disc, a trigger pad, a
// hidden tile and a moving disc.
class PhysicsQuery : public ::testing::Test {
  protected:
    void SetUp() override {
        t_.Load("Board", [&](Scene& s) {
            Tile(s, "tile", {2, 3}, 0);
            Tile(s, "turned", {-4, 0}, 45);
            GameObject* disc = s.CreateObject("disc");
            disc->transform().SetPosition({0, -4});
            disc->transform().SetLocalScale({2, 2, 1});
            disc->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
            Tile(s, "pad", {6, 0}, 0)->GetComponent<BoxCollider2D>()->SetTrigger(true);
            Tile(s, "hidden", {6, 6}, 0)->SetActive(false);
            GameObject* moving = s.CreateObject("moving");
            moving->transform().SetPosition({10, 0});
            moving->AddComponent<Rigidbody2D>()->SetVelocity({0, 6});
            moving->AddComponent<CircleCollider2D>();
        });
    }

    static GameObject* Tile(Scene& s, const std::string& name, Vector2 at, float degrees) {
        GameObject* o = s.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, 0, degrees});
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return o;
    }

    // Turns a query into a name so that a miss and a hit compare the same way. An empty string
    // means no collider was found, so objects in these tests need non-empty names.
    std::string Under(Vector2 p) {
        Collider2D* c = t_.scene().physics().OverlapPoint(p);
        return c ? c->gameObject()->name() : "";
    }

    test::TestEngine t_;
};

TEST_F(PhysicsQuery, FindsTheColliderUnderAPoint) {
    struct Case {
        Vector2 point;
        const char* expected;
    };
    // The tile at (2, 3) spans 1.5 to 2.5 in x, so 2.4 is inside and 2.6 is outside. Turned by 45
    // degrees, a unit square reaches 0.707 above its centre, which takes in 0.65. The offset
    // (0.45, 0.45) lies 0.636 along the turned axis, beyond the half width of 0.5.
    const Case cases[] = {
        {{2.4f, 3.4f}, "tile"},     {{2.6f, 3.0f}, ""},   // just past the edge
        {{-4.0f, 0.65f}, "turned"},                       // a corner turned upward
        {{-3.55f, 0.45f}, ""},                            // the unturned corner
        {{0.0f, -4.9f}, "disc"},    {{0.0f, -5.1f}, ""},  // radius doubled by scale
        {{6.0f, 0.0f}, "pad"},                            // triggers count
        {{6.0f, 6.0f}, ""},                               // inactive objects do not
        {{20.0f, 20.0f}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Under(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PhysicsQuery, SeesObjectsWhereCodeOrMotionPutThem) {
    t_.Step();
    GameObject* tile = t_.scene().Find("tile");
    tile->transform().SetPosition({-8, -8});
    EXPECT_EQ(Under({-8, -8}), "tile") << "moved this frame, before any step";
    EXPECT_EQ(Under({2, 3}), "");
    // With the first step this makes 31. At 60 steps a second and 6 units a second the disc has
    // climbed about 3.1 units, so (10, 3) is inside it and its starting point is clear.
    t_.Step(30);
    EXPECT_EQ(Under({10, 3}), "moving");
    EXPECT_EQ(Under({10, 0}), "");
    t_.scene().Find("disc")->SetActive(false);
    EXPECT_EQ(Under({0, -4}), "");
}

// No step runs between creating the tile and asking for it, so the query can't depend on a step to
// register new colliders.
TEST_F(PhysicsQuery, FindsAColliderMadeThisFrame) {
    GameObject* fresh = Tile(t_.scene(), "fresh", {0, 8}, 0);
    EXPECT_EQ(Under({0, 8}), "fresh");
    // The same test asked of one collider directly. The half width is 0.5, so an offset of 0.3 is
    // inside and 0.6 is outside.
    EXPECT_TRUE(fresh->GetComponent<BoxCollider2D>()->OverlapPoint({0.3f, 8.3f}));
    EXPECT_FALSE(fresh->GetComponent<BoxCollider2D>()->OverlapPoint({0.6f, 8.0f}));
}

TEST_F(PhysicsQuery, OverlappingCollidersGiveTheOneNearestTheViewer) {
    Scene& s = t_.scene();
    GameObject* marker = Tile(s, "marker", {2, 3}, 0);
    // The viewer is on the negative z side, so z -1 puts the marker in front of the tile at z 0,
    // and z 1 puts it behind.
    marker->transform().SetPosition({2, 3, -1});
    EXPECT_EQ(Under({2, 3}), "marker");
    marker->transform().SetPosition({2, 3, 1});
    EXPECT_EQ(Under({2, 3}), "tile");
    EXPECT_EQ(s.physics().OverlapPointAll({2, 3}).size(), 2u);
}

TEST_F(PhysicsQuery, RaycastHitsTheNearestCollider) {
    PhysicsWorld& world = t_.scene().physics();
    RaycastHit2D hit = world.Raycast({-10, 3}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "tile");
    // The tile's left edge is at 2 - 0.5 = 1.5, which is 11.5 from the start at -10. The normal
    // points back towards the start of the ray.
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(world.Raycast({-10, 3}, {1, 0}, 5)) << "too short to reach";
    EXPECT_FALSE(world.Raycast({-10, 3}, {-1, 0}, 20)) << "pointing away";
    // From the other side the disc at (0, -4) is nearer than nothing else.
    hit = world.Raycast({0, -10}, {0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "disc");
    // The disc's scaled radius is 1, so a ray from below meets it at -4 - 1 = -5.
    EXPECT_NEAR(hit.point.y, -5.0f, 1e-3f);
    // A ray of zero length is a point query.
    hit = world.Raycast({2, 3}, {0, 0}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "tile");
}

}  // namespace
}  // namespace df
