/*
 * Tests how the camera maps world points to screen pixels and back, in both orthographic and
 * perspective modes. The projection tests call the static functions on a plain View, with no
 * engine running. The component tests load a scene to check that a Camera takes its position from
 * its object and its screen size from the engine. Screen y grows downwards while world y grows
 * upwards, and the z of a screen point carries its depth in front of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Compares axis by axis so that a failure shows which coordinate is off, with the label naming the
// case.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraSetup {
    const char* name;
    bool orthographic;
    float size;  // orthographic size or field of view
    Vector3 position;
    Vector2 screen;
};

// Copies size into both the orthographic size and the field of view. Only one of them matters for
// a given setup, chosen by the orthographic flag.
Camera::View ViewOf(const CameraSetup& s) {
    Camera::View v;
    v.position = s.position;
    v.screen = s.screen;
    v.orthographic = s.orthographic;
    v.orthographicSize = s.size;
    v.fieldOfView = s.size;
    return v;
}

// Other tests pick entries by index: 0 must stay the default orthographic setup and 3 the 60
// degree perspective one at z -10. Add new setups at the end.
const CameraSetup kSetups[] = {
    {"ortho default", true, 5.0f, {0, 0, -10}, {540, 960}},
    {"ortho moved", true, 8.0f, {3.5f, -2.25f, -10}, {540, 960}},
    {"ortho odd screen", true, 2.5f, {-1, 7, -3}, {405, 720}},
    {"perspective near", false, 60.0f, {0, 0, -10}, {540, 960}},
    {"perspective far, narrow", false, 25.0f, {1.5f, 4, -40}, {540, 960}},
    {"perspective wide", false, 100.0f, {-2, -3, -1.5f}, {1080, 1920}},
};

// The points differ in depth as well as position. The lowest z is -0.5, still 1 unit in front of
// the nearest camera at z -1.5; a perspective setup needs its points in front of it.
const Vector3 kPoints[] = {{0, 0, 0},      {1, 2, 0},         {-3.75f, 5.5f, 0},
                           {0.01f, -9, 0}, {2.5f, -1.25f, 2}, {-6, 4, -0.5f}};

TEST(CameraProjection, WorldToScreenAndBackReturnsThePoint) {
    for (const CameraSetup& s : kSetups) {
        Camera::View v = ViewOf(s);
        for (Vector3 p : kPoints) {
            Vector3 screen = Camera::WorldToScreen(v, p);
            // Depth is the distance along z from the camera. ScreenToWorld needs it to undo the
            // perspective divide, which is why the whole screen point is passed back.
            EXPECT_NEAR(screen.z, p.z - s.position.z, 1e-4f) << s.name;
            ExpectNear(Camera::ScreenToWorld(v, screen), p, 2e-3f, s.name);
        }
    }
}

TEST(CameraProjection, KnownPointsLandWhereTheFramingSays) {
    // Orthographic size 5 on a 960 px tall screen: 96 px per unit, centred.
    Camera::View ortho = ViewOf(kSetups[0]);
    ExpectNear(Camera::WorldToScreen(ortho, {0, 0, 0}), {270, 480, 10}, 1e-3f, "centre");
    ExpectNear(Camera::WorldToScreen(ortho, {0, 5, 0}), {270, 0, 10}, 1e-3f, "top edge");
    // Half the width is 270 px, and 270 / 96 = 2.8125 units, so this point falls exactly on the
    // left edge.
    ExpectNear(Camera::WorldToScreen(ortho, {-2.8125f, -5, 0}), {0, 960, 10}, 1e-3f,
               "bottom left corner");
    // Orthographic: depth does not change where a point lands.
    ExpectNear(Camera::WorldToScreen(ortho, {1, 1, 5}), {366, 384, 15}, 1e-3f, "deeper point");

    // 60 degrees at 10 units: the top edge of the view is 10 tan 30 above the centre.
    Camera::View persp = ViewOf(kSetups[3]);
    // About 5.77 units. Half of the 60 degree view is 30 degrees, converted to radians for tan.
    float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    ExpectNear(Camera::WorldToScreen(persp, {0, top, 0}), {270, 0, 10}, 1e-2f, "top edge");
    // Twice as far away, half as far from the centre.
    ExpectNear(Camera::WorldToScreen(persp, {0, top, 10}), {270, 240, 20}, 1e-2f, "twice deep");
}

TEST(CameraProjection, PerspectiveZoomsAsTheCameraComesCloser) {
    Camera::View far = ViewOf(kSetups[3]);
    Camera::View near = far;
    near.position.z = -5;
    // Subtracting 270, half the screen width, leaves the offset from the centre. That offset is
    // what scales with distance; the raw pixel position does not.
    float farX = Camera::WorldToScreen(far, {1, 0, 0}).x - 270;
    float nearX = Camera::WorldToScreen(near, {1, 0, 0}).x - 270;
    // Moving from z -10 to z -5 halves the distance to the point, so its offset doubles.
    EXPECT_NEAR(nearX, farX * 2, 1e-3f);
}

TEST(CameraComponent, ScreenToPlanePointLiesOnThePlaneUnderThePixel) {
    test::TestEngine t;
    Camera* camera = nullptr;
    t.Load("Cam", [&](Scene& s) {
        GameObject* o = s.CreateObject("Camera");
        o->transform().SetPosition({2, 1, -12});
        camera = o->AddComponent<Camera>();
    });
    const Vector2 pixels[] = {{0, 0}, {540, 960}, {123, 456}, {270, 480}};
    // The camera is off centre at (2, 1), so a projection that ignored its position would fail in
    // either mode.
    for (bool ortho : {true, false}) {
        camera->orthographic = ortho;
        for (Vector2 px : pixels) {
            for (float plane : {0.0f, 3.0f}) {
                Vector3 w = camera->ScreenToPlanePoint(px, plane);
                EXPECT_FLOAT_EQ(w.z, plane);
                // Projects the plane point back and expects the starting pixel, so the two
                // directions check each other without hand-worked values.
                Vector3 back = camera->WorldToScreenPoint(w);
                EXPECT_NEAR(back.x, px.x, 1e-2f) << (ortho ? "ortho" : "perspective");
                EXPECT_NEAR(back.y, px.y, 1e-2f) << (ortho ? "ortho" : "perspective");
            }
        }
    }
    // The centre pixel is straight ahead of the camera.
    Vector3 centre = camera->ScreenToPlanePoint({270, 480});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
}

TEST(CameraComponent, FollowsTheEngineScreenSize) {
    test::TestEngine t;
    Camera* camera = nullptr;
    t.Load("Cam", [&](Scene& s) { camera = s.CreateObject("Camera")->AddComponent<Camera>(); });
    t.engine().SetScreenSize({405, 720});
    // The object is left at the origin, so the point has depth 0. That is fine for an orthographic
    // camera, which does not divide by depth.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {202.5f, 360, 0}, 1e-3f, "centre");
    // The view is 10 units tall at the default size of 5, and 720 / 10 = 72.
    EXPECT_NEAR(camera->PixelsPerUnit(0), 72.0f, 1e-4f);
}

TEST(CameraMain, PrefersTheTaggedCameraThenTheFirstEnabledOne) {
    test::TestEngine t;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Scene& scene = t.Load("Cams", [&](Scene& s) {
        first = s.CreateObject("Side")->AddComponent<Camera>();
        GameObject* main = s.CreateObject("Main");
        main->SetTag("MainCamera");
        tagged = main->AddComponent<Camera>();
    });
    t.Step();
    // The untagged camera was created first, so the tag has to outrank creation order.
    EXPECT_EQ(Camera::main(scene), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), first);
    // Hiding the object rules its camera out just as disabling the component did for the tagged
    // one. With neither left the answer is null, which callers must handle.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
}  // namespace df
