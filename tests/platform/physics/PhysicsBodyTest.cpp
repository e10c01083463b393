/*
 * Runs small scenes of discs, walls and posts and compares the resulting motion with values worked
 * out by hand. The scenes are built in the callback given to Load; the tests then step the engine,
 * change bodies or transforms between steps, and step again. Several checks concern the two-way
 * link between a transform and its Box2D body: code moves the transform and the body follows at a
 * step, while physics moves the body and the transform follows. Others cover mass, sleep, bounce,
 * switching objects off and on, and a body that outlives its scene. Expected distances are speed
 * times step count times kDt.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// The time one Step is expected to advance the world, so 60 steps make one second.
constexpr float kDt = 1.0f / 60.0f;

// Plain pointers to things the scene created; nothing here frees them. They are null until
// MakeDisc fills them inside a Load callback.
struct Disc {
    GameObject* object = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* collider = nullptr;
};

// Sets the position before adding the body, so the disc begins where the test wants it. Mass is
// left to the collider's area and density unless the test calls SetMass.
Disc MakeDisc(Scene& s, const std::string& name, Vector2 at, float radius = 0.5f) {
    Disc d;
    d.object = s.CreateObject(name);
    d.object->transform().SetPosition(at);
    d.body = d.object->AddComponent<Rigidbody2D>();
    d.collider = d.object->AddComponent<CircleCollider2D>();
    d.collider->SetRadius(radius);
    return d;
}

// A wall has a collider but no Rigidbody2D, so it stands still when something hits it.
GameObject* MakeWall(Scene& s, const std::string& name, Vector2 from, Vector2 to) {
    GameObject* wall = s.CreateObject(name);
    wall->AddComponent<EdgeCollider2D>()->SetPoints({from, to});
    return wall;
}

struct ImpulseCase {
    const char* name;
    float massOverride;  // 0: from density
    float density;
    Vector2 impulse;
    // Mass the body should report after the first step, whether it came from the override or from
    // density times area.
    float expectedMass;
};

class PhysicsImpulse : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(PhysicsImpulse, GivesVelocityImpulseOverMassAndKeepsIt) {
    const ImpulseCase& c = GetParam();
    test::TestEngine t;
    Disc d;
    t.Load("S", [&](Scene& s) {
        d = MakeDisc(s, "disc", {0, 0});
        d.collider->SetDensity(c.density);
        // Zero leaves the mass to the density. In FromDensity the disc of radius 0.5 has area pi *
        // 0.25, so density 2 gives about 1.571.
        if (c.massOverride > 0) {
            d.body->SetMass(c.massOverride);
        }
    });
    t.Step();
    ASSERT_NEAR(d.body->mass(), c.expectedMass, 1e-4f);
    d.body->AddForce(c.impulse, ForceMode2D::Impulse);
    // For HeavyOverride this is (0, -5) / 2.5 = (0, -2). The checks right below run before another
    // Step, because an impulse changes the velocity at once.
    Vector2 expected = c.impulse / c.expectedMass;
    EXPECT_NEAR(d.body->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(d.body->velocity().y, expected.y, 1e-4f);
    t.Step(3);
    // No damping: the speed stays, and the object travelled with it.
    EXPECT_NEAR(d.body->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(d.body->velocity().y, expected.y, 1e-4f);
    // UnitMass moves at 3 units per second, so three steps carry it 3 * 3 / 60 = 0.15 units.
    EXPECT_NEAR(d.object->transform().position().x, expected.x * 3 * kDt, 1e-4f);
    EXPECT_NEAR(d.object->transform().position().y, expected.y * 3 * kDt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsImpulse,
    ::testing::Values(ImpulseCase{"UnitMass", 1.0f, 1.0f, {3.0f, 0.0f}, 1.0f},
                      ImpulseCase{"HeavyOverride", 2.5f, 1.0f, {0.0f, -5.0f}, 2.5f},
                      ImpulseCase{"LightOverride", 0.2f, 7.0f, {1.0f, 1.0f}, 0.2f},
                      ImpulseCase{"FromDensity", 0.0f, 2.0f, {2.0f, -1.0f}, 2.0f * b2_pi * 0.25f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsBody, ForceActsOverTheStepNotAtOnce) {
    test::TestEngine t;
    Disc d;
    t.Load("S", [&](Scene& s) {
        d = MakeDisc(s, "disc", {0, 0});
        d.body->SetMass(2.0f);
    });
    t.Step();
    // With no mode given, AddForce applies a lasting push instead of an impulse, so the velocity
    // must still read zero until the world has stepped.
    d.body->AddForce({6, 0});
    EXPECT_FLOAT_EQ(d.body->velocity().x, 0.0f);
    t.Step();
    // Acceleration is 6 / 2 = 3, and one step of it gives 3 / 60 = 0.05. The same value after the
    // next step shows that the force was cleared.
    EXPECT_NEAR(d.body->velocity().x, 6.0f / 2.0f * kDt, 1e-5f);
    t.Step();
    EXPECT_NEAR(d.body->velocity().x, 6.0f / 2.0f * kDt, 1e-5f) << "a force lasts one step";
}

TEST(PhysicsBody, LinearDampingSlowsADiscUntilItRests) {
    test::TestEngine t;
    Disc damped;
    Disc free;
    t.Load("S", [&](Scene& s) {
        damped = MakeDisc(s, "damped", {0, 0});
        damped.body->SetLinearDamping(2.0f);
        damped.body->SetVelocity({5, 0});
        // The undamped disc is the control: it starts at the same speed, far enough away in y that
        // the two cannot touch.
        free = MakeDisc(s, "free", {0, 10});
        free.body->SetVelocity({5, 0});
    });
    float last = damped.body->velocity().x;
    // Over this one second the speed should fall from 5 to about 0.70, and it has to drop on each
    // step, not just overall.
    for (int i = 0; i < 60; ++i) {
        t.Step();
        float v = damped.body->velocity().x;
        ASSERT_LT(v, last) << "frame " << i;
        last = v;
    }
    // Box2D damping: v / (1 + c dt) per step.
    EXPECT_NEAR(last, 5.0f * std::pow(1.0f / (1.0f + 2.0f * kDt), 60.0f), 1e-3f);
    EXPECT_FLOAT_EQ(free.body->velocity().x, 5.0f);

    // Damping by a factor approaches zero without reaching it. The exact zero comes from Box2D
    // putting the slow body to sleep, which clears its velocity.
    t.Step(600);
    EXPECT_EQ(damped.body->velocity(), Vector2(0, 0));
    EXPECT_FALSE(damped.body->IsAwake());
    float restX = damped.object->transform().position().x;
    EXPECT_GT(restX, 1.0f);
    EXPECT_LT(restX, 5.0f / 2.0f + 0.01f) << "travel is bounded by v0 / damping";
    // A sleeping body must not creep, so half a second later the position is still the same.
    t.Step(30);
    EXPECT_FLOAT_EQ(damped.object->transform().position().x, restX);
}

TEST(PhysicsBody, MovingTheTransformMovesTheBodyAndBack) {
    test::TestEngine t;
    Disc d;
    t.Load("S", [&](Scene& s) { d = MakeDisc(s, "disc", {1, 1}); });
    t.Step();
    d.object->transform().SetPosition({4, -2, 3});
    // Transform angles are in degrees while Box2D keeps radians, so 90 here has to arrive as pi /
    // 2 in the body.
    d.object->transform().SetEulerAngles({0, 0, 90});
    t.Step();
    EXPECT_EQ(d.body->position(), Vector2(4, -2));
    EXPECT_NEAR(d.body->body()->GetAngle(), b2_pi / 2, 1e-5f);
    EXPECT_FLOAT_EQ(d.object->transform().position().z, 3.0f) << "physics keeps depth";

    // Without angular damping the spin holds at 60 degrees per second. Thirty steps are half a
    // second, so the angle goes from 90 to 120 and x from 4 to 7.
    d.body->SetAngularDamping(0.0f);
    d.body->SetVelocity({6, 0});
    d.body->SetAngularVelocity(60.0f);
    t.Step(30);
    EXPECT_NEAR(d.object->transform().position().x, 4 + 6 * 0.5f, 1e-3f);
    EXPECT_NEAR(d.object->transform().position().y, -2, 1e-5f);
    EXPECT_NEAR(d.object->transform().rotation(), 90 + 60 * 0.5f, 0.05f);
    EXPECT_NEAR(d.body->angularVelocity(), 60.0f, 0.05f);
}

TEST(PhysicsBody, BodyUnderAMovedParentFollowsIt) {
    test::TestEngine t;
    GameObject* section = nullptr;
    Disc d;
    t.Load("S", [&](Scene& s) {
        section = s.CreateObject("section");
        d = MakeDisc(s, "disc", {1, 0});
        d.object->transform().SetParent(&section->transform());
    });
    t.Step();
    // Just the parent moves. The disc's own local position is unchanged, yet its world position
    // becomes (1, 10) and the body has to follow that.
    section->transform().SetPosition({0, 10});
    t.Step();
    EXPECT_EQ(d.body->position(), Vector2(1, 10));
    // Resting under a rotated parent, rounding must not read as a move each frame.
    section->transform().SetEulerAngles({0, 0, 33});
    t.Step();
    Vector2 settled = d.body->position();
    // The world position is recomputed through the parent's rotation, which can round slightly
    // differently from the body's own. Taking that difference for a move would shift the body or
    // keep waking it.
    t.Step(10);
    EXPECT_EQ(d.body->position(), settled);
    EXPECT_FALSE(d.body->IsAwake() && d.body->velocity().SqrMagnitude() > 0);
}

TEST(PhysicsBody, DeactivatedBodyStaysAndResumesWhenReactivated) {
    test::TestEngine t;
    Disc d;
    Disc blocker;
    t.Load("S", [&](Scene& s) {
        d = MakeDisc(s, "disc", {0, 0});
        d.body->SetVelocity({3, 0});
        // The discs touch when their centres are 1 apart. At 3 units per second the gap of 0.5
        // would close in about ten steps, so the 60 steps below leave ample time for a hit if the
        // body were still active.
        blocker = MakeDisc(s, "blocker", {1.5f, 0});
    });
    t.Step();
    d.object->SetActive(false);
    Vector2 frozen = d.body->position();
    t.Step(60);
    EXPECT_EQ(d.body->position(), frozen);
    EXPECT_EQ(d.object->transform().position().xy(), frozen);
    EXPECT_EQ(blocker.body->velocity(), Vector2(0, 0)) << "an inactive body pushes nothing";

    // Moved while inactive: it comes back where the code put it, with its speed.
    d.object->transform().SetPosition({0, 5});
    d.object->SetActive(true);
    t.Step(10);
    // The velocity set before the pause is still there: 3 units per second for ten steps moves the
    // disc 0.5 from x = 0.
    EXPECT_NEAR(d.body->position().x, 3.0f * 10 * kDt, 1e-4f);
    EXPECT_NEAR(d.body->position().y, 5.0f, 1e-5f);
}

// A world at rest is not stepped, yet a post moved by code and a body switched on after a
// move while off stand where the code put them, and a push wakes a sleeping disc.
TEST(PhysicsBody, AWorldAtRestFollowsCodeAndWakesToAPush) {
    test::TestEngine t;
    Disc d;
    Disc off;
    GameObject* post = nullptr;
    t.Load("S", [&](Scene& s) {
        d = MakeDisc(s, "disc", {0, 0});
        off = MakeDisc(s, "off", {0, 10});
        post = s.CreateObject("post");
        post->transform().SetPosition({5, 0});
        post->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    });
    // Two seconds without motion let both discs fall asleep. The assertions after it guard the
    // premise, as the rest of the test says little if a body is still awake.
    t.Step(120);
    ASSERT_FALSE(d.body->IsAwake());
    ASSERT_FALSE(off.body->IsAwake());
    post->transform().SetPosition({3, 0});
    off.object->SetActive(false);
    off.object->transform().SetPosition({0, 20});
    // This step runs while the object is off and already moved, so the new place has to be picked
    // up when it is switched on, not when it was set.
    t.Step();
    off.object->SetActive(true);
    t.Step();
    EXPECT_EQ(off.body->position(), Vector2(0, 20));

    d.body->SetVelocity({6, 0});
    t.Step(60);
    // With both radii 0.5, the disc meets the post at x = 2 now that the post stands at 3. At its
    // old place, 5, the disc could have gone on to 4. The lower bound leaves room for a small
    // rebound.
    EXPECT_GT(d.body->position().x, 1.5f);
    EXPECT_LT(d.body->position().x, 2.05f) << "stopped by the post where it stands now";
}

TEST(PhysicsBody, ColliderAddedLaterJoinsTheBody) {
    test::TestEngine t;
    GameObject* o = nullptr;
    Rigidbody2D* rb = nullptr;
    t.Load("S", [&](Scene& s) {
        o = s.CreateObject("late");
        rb = o->AddComponent<Rigidbody2D>();
    });
    t.Step();
    // There is no collider yet, hence no area to take a mass from; the body falls back to mass 1,
    // so the impulse of 2 below gives speed 2.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f) << "a body without area still has mass";
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f);
    rb->SetVelocity({});
    o->AddComponent<BoxCollider2D>()->SetSize({2, 3});
    t.Step();
    // The box covers 2 * 3 = 6 units of area at the default density of 1.
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    EXPECT_EQ(t.scene().physics().bodyCount(), 1u) << "no separate static body for it";
}

TEST(PhysicsBody, KinematicBodyIgnoresImpactsButPushesOthers) {
    test::TestEngine t;
    Disc pusher;
    Disc ball;
    t.Load("S", [&](Scene& s) {
        pusher = MakeDisc(s, "pusher", {0, 0});
        pusher.body->SetKinematic(true);
        pusher.body->SetVelocity({2, 0});
        // The gap is 1.2 - 1 = 0.2, which the pusher closes in about six steps, leaving the rest
        // of the 30 for the push.
        ball = MakeDisc(s, "ball", {1.2f, 0});
    });
    t.Step(30);
    EXPECT_FLOAT_EQ(pusher.body->velocity().x, 2.0f);
    EXPECT_GT(ball.body->velocity().x, 1.0f);
    EXPECT_TRUE(pusher.body->isKinematic());
}

struct BounceCase {
    const char* name;
    float restitution;
    float expectedSpeed;
};

class PhysicsBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(PhysicsBounce, RestitutionSetsTheReboundSpeed) {
    test::TestEngine t;
    Disc d;
    t.Load("S", [&](Scene& s) {
        // The disc's centre reaches x = 2.5 after 30 steps at speed 5, so the remaining 60 show
        // the rebound.
        MakeWall(s, "wall", {3, -5}, {3, 5});
        d = MakeDisc(s, "disc", {0, 0});
        d.collider->SetRestitution(GetParam().restitution);
        // Friction could turn part of the motion into spin or sideways drift; without it the
        // restitution alone decides the outcome.
        d.collider->SetFriction(0.0f);
        d.body->SetVelocity({5, 0});
    });
    t.Step(90);
    EXPECT_NEAR(d.body->velocity().x, -GetParam().expectedSpeed, 0.05f);
    EXPECT_NEAR(d.body->velocity().y, 0.0f, 1e-4f);
    EXPECT_LT(d.object->transform().position().x, 3.0f - 0.5f + 0.01f) << "never through the wall";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsBounce,
                         ::testing::Values(BounceCase{"Elastic", 1.0f, 5.0f},
                                           BounceCase{"Half", 0.5f, 2.5f},
                                           BounceCase{"Dead", 0.0f, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsBody, ScaledColliderGrowsWithItsObject) {
    test::TestEngine t;
    Disc d;
    t.Load("S", [&](Scene& s) {
        d = MakeDisc(s, "disc", {0, 0}, 0.5f);
        // A circle cannot stretch, so the larger factor applies to the radius: 0.5 * 3 = 1.5,
        // which gives a mass of about 7.07.
        d.object->transform().SetLocalScale({3, 1, 1});
    });
    t.Step();
    EXPECT_NEAR(d.body->mass(), b2_pi * 1.5f * 1.5f, 1e-3f) << "radius takes the larger scale";
}

TEST(PhysicsBody, KeptObjectOutlivesTheWorldOfItsScene) {
    test::TestEngine t;
    Disc kept;
    t.Load("First", [&](Scene& s) {
        kept = MakeDisc(s, "kept", {0, 0});
        kept.body->SetVelocity({1, 0});
    });
    t.Step();
    // Keeps the object across the next Load by handing it to the persistent scene, which is why it
    // is destroyed through that scene below.
    t.engine().scenes().DontDestroyOnLoad(kept.object);
    t.Load("Second", [](Scene& s) { MakeDisc(s, "other", {0, 0}); });
    t.Step(5);  // the first scene's world is gone; the kept body must not point into it
    EXPECT_EQ(t.scene().physics().bodyCount(), 1u);
    // The world this body was made in has gone, so setting a velocity and then destroying the
    // object must both work without it. The last Step checks that the engine still runs
    // afterwards.
    kept.body->SetVelocity({2, 0});
    t.engine().scenes().persistentScene().DestroyImmediate(kept.object);
    t.Step();
}

}  // namespace
}  // namespace df
