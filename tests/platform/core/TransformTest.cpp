/*
 * Moves, turns, scales and reparents a three-level chain and checks the leaf's pose after each
 * stage, so a stale world value shows up at the step that caused it.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace df {
namespace {

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// A child's world pose follows every change above it, read in between or not.
TEST(Transform, WorldPoseFollowsEveryChangeAbove) {
    test::TestEngine t;
    Scene& s = t.Load("S", [](Scene&) {});
    Transform& root = s.CreateObject("root")->transform();
    Transform& mid = s.CreateObject("mid", &root)->transform();
    Transform& leaf = s.CreateObject("leaf", &mid)->transform();
    leaf.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.position(), {1, 0, 0}, "at first");
    root.SetLocalPosition({10, 0, 0});
    ExpectNear(leaf.position(), {11, 0, 0}, "root moved");
    mid.SetLocalEulerAngles({0, 0, 90});
    // The turn takes the leaf's offset (1, 0) to (0, 1), added to the root's (10, 0).
    ExpectNear(leaf.position(), {10, 1, 0}, "mid turned");
    EXPECT_NEAR(leaf.rotation(), 90.0f, 1e-5f);
    root.SetLocalScale({2, 2, 1});
    root.SetLocalPosition({10, 0, 0});  // twice over, unread in between
    root.SetLocalScale({2, 2, 1});
    ExpectNear(leaf.position(), {10, 2, 0}, "root scaled");
    ExpectNear(leaf.lossyScale(), {2, 2, 1}, "scale below a scaled root");

    Transform& other = s.CreateObject("other")->transform();
    other.SetLocalPosition({0, 5, 0});
    mid.SetParent(&other, false);
    // Passing false keeps mid's local pose, its turn included: (0, 5) plus (0, 1).
    ExpectNear(leaf.position(), {0, 6, 0}, "mid under another parent");
    leaf.SetPosition({3, 3, 0});
    // From mid at (0, 5) the offset is (3, -2); turned back by 90 degrees it is (-2, -3).
    ExpectNear(leaf.localPosition(), {-2, -3, 0}, "a world position set under a turn");
    other.SetLocalPosition({0, 0, 0});
    ExpectNear(leaf.position(), {3, -2, 0}, "the parent above moved after the set");
}

}  // namespace
}  // namespace df
