/*
 * Checks when the collision and trigger hooks run and what they report. A ContactLog on the
 * objects copies each call into an entry and may then run a reaction that destroys, deactivates or
 * inspects the other object. Discs are sent into each other, into walls or through trigger squares
 * called holes, and after enough steps the tests compare the logs of the sides involved. Two rules
 * run through them: hooks run once the Box2D step is over, and an object taken out of play by one
 * hook must not turn up in a later one.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Notes every contact hook call; an optional reaction runs inside the hook.
class ContactLog : public Component {
  public:
    // The name is copied, so an entry stays readable after a reaction destroyed the other object.
    // The collider and rigidbody pointers do not survive that and may then no longer be followed.
    struct Entry {
        std::string other;
        Collider2D* collider = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        Vector2 relativeVelocity;
        Vector2 point;
        Vector2 normal;
        Vector2 otherVelocity;  // the other's body, read in the hook
        bool worldLocked = false;
        int frame = 0;
    };
    std::vector<Entry> collisions;
    std::vector<Entry> triggers;
    // May be left empty. Objects captured by reference must outlive the steps in which the hook
    // can run.
    std::function<void(GameObject& other)> react;
    int frame = 0;

    void Update() override { ++frame; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Entry e;
        e.other = c.gameObject->name();
        e.collider = c.collider;
        e.rigidbody = c.rigidbody;
        e.relativeVelocity = c.relativeVelocity;
        e.point = c.point;
        e.normal = c.normal;
        // Box2D locks its world while stepping and forbids creating or destroying bodies until it
        // is done. An unlocked world here shows that the hook runs outside the step, which is what
        // lets reactions destroy objects.
        e.worldLocked = scene().physics().world().IsLocked();
        e.frame = frame;
        // Stored before the reaction runs, so the entry exists whatever the reaction does to
        // either object.
        collisions.push_back(e);
        if (react) {
            react(*c.gameObject);
        }
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        Entry e;
        e.other = other.gameObject()->name();
        e.collider = &other;
        e.rigidbody = other.attachedRigidbody();
        // Null for a collider without a Rigidbody2D, such as a hole; otherVelocity then keeps its
        // default.
        if (e.rigidbody) {
            e.otherVelocity = e.rigidbody->velocity();
        }
        e.worldLocked = scene().physics().world().IsLocked();
        e.frame = frame;
        triggers.push_back(e);
        if (react) {
            react(*other.gameObject());
        }
    }
};

// For a hole, rb stays null, because MakeHole adds no Rigidbody2D.
struct Body {
    GameObject* object = nullptr;
    Rigidbody2D* rb = nullptr;
    Collider2D* collider = nullptr;
    ContactLog* log = nullptr;
};

Body MakeDisc(Scene& s, const std::string& name, Vector2 at, Vector2 velocity) {
    Body b;
    b.object = s.CreateObject(name);
    b.object->transform().SetPosition(at);
    b.rb = b.object->AddComponent<Rigidbody2D>();
    b.rb->SetVelocity(velocity);
    b.collider = b.object->AddComponent<CircleCollider2D>();
    b.log = b.object->AddComponent<ContactLog>();
    return b;
}

// A square trigger area without a body of its own: a pocket.
Body MakeHole(Scene& s, const std::string& name, Vector2 at, float size = 1.0f) {
    Body b;
    b.object = s.CreateObject(name);
    b.object->transform().SetPosition(at);
    auto* box = b.object->AddComponent<BoxCollider2D>();
    box->SetSize({size, size});
    // As a trigger the box reports overlaps without pushing back, so a ball rolls through it at
    // unchanged speed.
    box->SetTrigger(true);
    b.collider = box;
    b.log = b.object->AddComponent<ContactLog>();
    return b;
}

TEST(PhysicsContact, CollisionReachesBothSidesNamingTheOther) {
    test::TestEngine t;
    Body a;
    Body b;
    t.Load("S", [&](Scene& s) {
        a = MakeDisc(s, "a", {-2, 0}, {4, 0});
        b = MakeDisc(s, "b", {2, 0}, {-2, 0});
    });
    // The centers start 4 apart and close in at 4 + 2 = 6 per second, so the discs meet well
    // within this second.
    t.Step(60);
    // Asserted rather than expected, since indexing an empty log below would be undefined.
    ASSERT_EQ(a.log->collisions.size(), 1u);
    ASSERT_EQ(b.log->collisions.size(), 1u);
    const auto& toA = a.log->collisions[0];
    const auto& toB = b.log->collisions[0];
    EXPECT_EQ(toA.other, "b");
    EXPECT_EQ(toA.collider, b.collider);
    EXPECT_EQ(toA.rigidbody, b.rb);
    EXPECT_EQ(toB.other, "a");
    EXPECT_EQ(toB.collider, a.collider);
    EXPECT_EQ(toB.rigidbody, a.rb);
    // Velocities as they met: the other's minus one's own.
    EXPECT_NEAR(toA.relativeVelocity.x, -6.0f, 1e-3f);
    // For a it is -2 - 4 = -6, for b 4 - (-2) = 6. Both must be taken before the solver changes
    // the speeds, because after the impact the discs no longer approach each other.
    EXPECT_NEAR(toB.relativeVelocity.x, 6.0f, 1e-3f);
    EXPECT_NEAR(toA.normal.x, -1.0f, 1e-4f) << "from the other toward the receiver";
    EXPECT_NEAR(toB.normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(toA.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(toA.worldLocked);
    EXPECT_FALSE(toB.worldLocked);
    EXPECT_TRUE(a.log->triggers.empty());
}

TEST(PhysicsContact, TriggerReachesBothSidesAndLetsTheBodyThrough) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-3, 0}, {6, 0});
        ball.object->SetTag("Target");
        hole = MakeHole(s, "hole", {0, 0});
    });
    t.Step(60);
    ASSERT_EQ(hole.log->triggers.size(), 1u);
    ASSERT_EQ(ball.log->triggers.size(), 1u);
    const auto& visitor = hole.log->triggers[0];
    EXPECT_EQ(visitor.other, "ball");
    EXPECT_EQ(visitor.collider, ball.collider);
    EXPECT_EQ(visitor.rigidbody, ball.rb);
    EXPECT_TRUE(visitor.collider->gameObject()->CompareTag("Target"));
    EXPECT_NEAR(visitor.otherVelocity.x, 6.0f, 1e-4f) << "the visitor's speed on entry";
    EXPECT_FALSE(visitor.worldLocked);
    EXPECT_EQ(ball.log->triggers[0].other, "hole");
    EXPECT_EQ(ball.log->triggers[0].rigidbody, nullptr) << "a lone collider has no body";
    EXPECT_TRUE(hole.log->collisions.empty());
    EXPECT_TRUE(ball.log->collisions.empty());
    // From -3 at speed 6 an unhindered ball reaches x = 3 after 60 steps; a blocked one would have
    // stopped before the hole.
    EXPECT_GT(ball.object->transform().position().x, 2.0f) << "a trigger does not block";
}

TEST(PhysicsContact, DestroyingTheOtherInsideTheHookIsSafe) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-2, 0}, {6, 0});
        hole = MakeHole(s, "hole", {0, 0});
        // Destroys the ball while its contact is still being reported. The delivery to the ball's
        // side must cope with an object that may be gone by then.
        hole.log->react = [&s](GameObject& other) { s.DestroyImmediate(&other); };
    });
    t.Step(60);
    ASSERT_EQ(hole.log->triggers.size(), 1u);
    EXPECT_EQ(t.scene().Find("ball"), nullptr);
    // A collider without a Rigidbody2D still has a body in the world, which is why the count is 1
    // and not 0.
    EXPECT_EQ(t.scene().physics().bodyCount(), 1u) << "only the hole's body is left";
}

TEST(PhysicsContact, DeactivatingInsideTheHookStopsTheOtherSide) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-2, 0}, {6, 0});
        hole = MakeHole(s, "hole", {0, 0});
        // Whichever side hears first takes the other out of play.
        auto remove = [](GameObject& other) { other.SetActive(false); };
        hole.log->react = remove;
        ball.log->react = remove;
    });
    t.Step(60);
    // The test does not fix which side hears first. Either way the first call deactivates the
    // other object, so its hook must stay silent: one entry in total, and exactly one of the two
    // objects still active.
    EXPECT_EQ(hole.log->triggers.size() + ball.log->triggers.size(), 1u);
    EXPECT_NE(ball.object->activeSelf(), hole.object->activeSelf());
}

TEST(PhysicsContact, EntryIntoTwoTriggersInOneStepSkipsTheOneAlreadyHandled) {
    test::TestEngine t;
    Body ball;
    Body first;
    Body second;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-2, 0}, {6, 0});
        // Two overlapping pockets: the ball enters both in the same step.
        first = MakeHole(s, "first", {0, 0});
        second = MakeHole(s, "second", {0, 0});
        auto catchBall = [](GameObject& other) { other.SetActive(false); };
        first.log->react = catchBall;
        second.log->react = catchBall;
    });
    t.Step(60);
    // Both contacts begin in the same step, before any hook has run. Once the first pocket has
    // deactivated the ball, the second contact is already noted and must be dropped at delivery,
    // or one ball would be caught twice.
    EXPECT_EQ(first.log->triggers.size() + second.log->triggers.size(), 1u);
}

TEST(PhysicsContact, DeactivatedBodyTriggersNothingUntilReactivated) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-3, 0}, {0, 0});
        hole = MakeHole(s, "hole", {0, 0});
    });
    t.Step();
    ball.object->SetActive(false);
    ball.object->transform().SetPosition({0, 0});  // inside, while inactive
    t.Step(30);
    EXPECT_TRUE(hole.log->triggers.empty());
    ball.object->SetActive(true);
    // Nothing moves here: the ball already lies in the hole when it comes back. Reactivation must
    // count this existing overlap as a fresh entry within one step.
    t.Step();
    ASSERT_EQ(hole.log->triggers.size(), 1u);
    EXPECT_EQ(hole.log->triggers[0].other, "ball");
}

TEST(PhysicsContact, InactiveTriggerCatchesNothing) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-3, 0}, {6, 0});
        hole = MakeHole(s, "hole", {0, 0});
        hole.object->SetActive(false);
    });
    // Long enough for the ball to cross the whole hole, from -3 to 3, so the empty logs do not
    // come from a ball that never arrived.
    t.Step(60);
    EXPECT_TRUE(ball.log->triggers.empty());
    EXPECT_TRUE(hole.log->triggers.empty());
}

TEST(PhysicsContact, HooksRunAfterTheStepWithPosesWrittenBack) {
    test::TestEngine t;
    Body ball;
    Body hole;
    Vector2 seenTransform;
    Vector2 seenBody;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-2, 0}, {6, 0});
        hole = MakeHole(s, "hole", {0, 0});
        hole.log->react = [&](GameObject& other) {
            seenTransform = other.transform().position().xy();
            seenBody = other.GetComponent<Rigidbody2D>()->position();
        };
    });
    t.Step(60);
    // Also proves that the reaction ran. Without it both vectors would keep their equal defaults
    // and the comparison below would pass for nothing.
    ASSERT_EQ(hole.log->triggers.size(), 1u);
    // If hooks ran before the poses were written back, the transform would lag one step behind the
    // body, 0.1 units at speed 6.
    EXPECT_EQ(seenTransform, seenBody);
    EXPECT_GT(seenTransform.x, -1.5f) << "the ball is already at the edge of the hole";
}

TEST(PhysicsContact, OneEntryPerColliderEvenAcrossSeveralFixtures) {
    test::TestEngine t;
    Body ball;
    Body wall;
    t.Load("S", [&](Scene& s) {
        // A bent cushion of many short edges; the disc hits the joint.
        wall.object = s.CreateObject("cushion");
        auto* edge = wall.object->AddComponent<EdgeCollider2D>();
        // At y = 0 the disc meets the edges below and above the joint at once. That makes two
        // touching pairs but one collider, so one entry is due.
        edge->SetPoints({{2, -3}, {2, -1}, {2, 0}, {2, 1}, {2, 3}});
        wall.log = wall.object->AddComponent<ContactLog>();
        ball = MakeDisc(s, "ball", {0, 0}, {4, 0});
        // Takes away the ball's own bounce, so that it stays at the cushion instead of parting and
        // touching again.
        ball.collider->SetRestitution(0.0f);
    });
    t.Step(90);
    EXPECT_EQ(ball.log->collisions.size(), 1u);
    EXPECT_EQ(wall.log->collisions.size(), 1u);
    // Sliding along the cushion over its joints does not re-enter it.
    ball.rb->SetVelocity({0.5f, 3});
    // The small push in x keeps the ball pressed on while it slides up toward the joint at y = 1.
    // There one edge is left and the next one touched, which must not count as parting from the
    // collider.
    t.Step(60);
    EXPECT_EQ(ball.log->collisions.size(), 1u);
}

TEST(PhysicsContact, TouchingAgainAfterPartingIsANewEntry) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-3, 0}, {6, 0});
        hole = MakeHole(s, "hole", {0, 0});
    });
    t.Step(60);
    // The ball is at x = 3, clear of the hole. Going back, it covers 9 units in 90 steps, crosses
    // the hole once more and ends near -6, hence two entries.
    ball.rb->SetVelocity({-6, 0});
    t.Step(90);
    EXPECT_EQ(hole.log->triggers.size(), 2u);
}

TEST(PhysicsContact, SwitchedOffColliderTouchesNothingUntilSwitchedOn) {
    test::TestEngine t;
    Body ball;
    Body hole;
    t.Load("S", [&](Scene& s) {
        ball = MakeDisc(s, "ball", {-3, 0}, {0, 0});
        hole = MakeHole(s, "hole", {0, 0});
        // Switches off just the collider; the hole object itself stays active, unlike in the
        // SetActive tests.
        hole.collider->SetEnabled(false);
    });
    t.Step();
    ball.object->transform().SetPosition({0, 0});
    t.Step(10);
    EXPECT_TRUE(hole.log->triggers.empty());
    // The ball has been lying inside for ten steps, so the entry must come from the overlap itself
    // and not from any movement.
    hole.collider->SetEnabled(true);
    t.Step();
    EXPECT_EQ(hole.log->triggers.size(), 1u);
}

}  // namespace
}  // namespace df
