/*
 * Pins down the numeric rules of vectors, colors, transforms and random draws: where interpolation
 * clamps, how a child's pose follows its parent, and which ends a random range includes. The
 * vector and random tests work on plain values, while the transform tests load an empty scene
 * first to create objects in. Vector comparisons go through the tolerant operator==, so results
 * that pass through a rotation need not match to the last bit.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Both seeds depend on the exact generator and on how Range turns its output into a float. A
// change to either calls for a new search.
constexpr std::uint64_t kLowSeed = 5322908;
constexpr std::uint64_t kHighSeed = 3138459;

TEST(VectorMath, LerpIsClampedToItsEnds) {
    Vector3 a{0, 0, 0};
    Vector3 b{10, -4, 2};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -2, 1));
    EXPECT_EQ(Vector3::Lerp(a, b, -3.0f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 7.0f), b);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
}

TEST(VectorMath, MoveTowardsStepsAndNeverOvershoots) {
    Vector3 from{0, 0, 0};
    Vector3 to{3, 4, 0};
    // The distance is 5, so a step of 1 covers a fifth of the way: (3/5, 4/5). A step of exactly 5
    // must land on the target itself.
    EXPECT_EQ(Vector3::MoveTowards(from, to, 1.0f), Vector3(0.6f, 0.8f, 0));
    EXPECT_EQ(Vector3::MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 50.0f), to);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(VectorMath, EqualityMeansSquaredDistanceBelowOneTenBillionth) {
    EXPECT_TRUE(Vector3(1, 1, 0) == Vector3(1.000005f, 1, 0));  // 2.5e-11
    EXPECT_FALSE(Vector3(1, 1, 0) == Vector3(1.00002f, 1, 0));  // 4e-10
    // 9e-6 squared is 8.1e-11, just under the limit of 1e-10.
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0, 9e-6f));
}

TEST(VectorMath, NormalizedZeroStaysZero) {
    // Dividing by a length of zero would give NaN, so zero needs its own case.
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2(0, 0));
    EXPECT_EQ(Vector2(0, -3).Normalized(), Vector2(0, -1));
}

TEST(TransformMath, ChildrenFollowParentPositionRotationAndScale) {
    test::TestEngine t;
    t.Load("S", [](Scene&) {});
    GameObject* parent = t.scene().CreateObject("p");
    GameObject* child = t.scene().CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves to (10, 2).
    EXPECT_EQ(child->transform().position(), Vector3(10, 2, 0));
    child->transform().SetPosition({10, 4, 0});
    // The same path backwards: (10, 4) less (10, 0) is (0, 4), turned back to (4, 0), halved to
    // (2, 0).
    EXPECT_EQ(child->transform().localPosition(), Vector3(2, 0, 0));

    GameObject* other = t.scene().CreateObject("o");
    child->transform().SetParent(&other->transform());
    EXPECT_EQ(child->transform().position(), Vector3(10, 4, 0)) << "world position stays";
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST(TransformMath, LookAtTurnsTheXAxisToTheTarget) {
    test::TestEngine t;
    t.Load("S", [](Scene&) {});
    Transform& tr = t.scene().CreateObject("arrow")->transform();
    tr.SetPosition({1, 1, 0});
    tr.LookAt({1, 5, 0});
    EXPECT_NEAR(tr.rotation(), 90.0f, 1e-4f);
    EXPECT_EQ(tr.right(), Vector3(0, 1, 0));
}

TEST(RandomDraws, IntegerDrawNeverReturnsItsUpperBound) {
    Random random(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        int v = random.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
    }
    // With 5000 draws over 3, 4 and 5, missing one of them by chance is practically impossible.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its start";
}

TEST(RandomDraws, RealDrawStaysInsideItsClosedRange) {
    Random random(11);
    for (int i = 0; i < 5000; ++i) {
        float v = random.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(RandomDraws, RealDrawCanReturnBothEnds) {
    // Seeds whose first real draw lands exactly on an end of the range,
    // found by search; an open-ended draw can never produce them.
    Random low(kLowSeed);
    EXPECT_EQ(low.Range(0.0f, 1.0f), 0.0f);
    Random high(kHighSeed);
    EXPECT_EQ(high.Range(0.0f, 1.0f), 1.0f);
}

TEST(RandomDraws, SameSeedSameSequence) {
    Random a(99);
    Random b(99);
    for (int i = 0; i < 100; ++i) {
        // Mixing both overloads also shows that they advance the two generators in step.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
}

}  // namespace
}  // namespace df
