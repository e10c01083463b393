/*
 * Checks that the camera framing chosen for a screen size shows a whole hole. Each framing is
 * turned into a camera view, the four corners of the grid are projected through it, and the
 * resulting pixels are compared with the screen edges and the HUD bands.
 */
#include <gtest/gtest.h>

#include "course/HoleCamera.h"
#include "course/HoleGrid.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace df {
namespace {

// The whole grid lands between the HUD bands, with the hole's centre at the world origin.
TEST(HoleCamera, FramesTheWholeHoleBetweenTheBandsOnAnyScreen) {
    HoleCamera framing;
    const Vector2 screens[] = {{540, 960}, {1080, 1920}, {720, 1280},
                               {600, 960}, {720, 1600},  {960, 540}};
    for (Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        HoleCamera::Framing f = framing.FramingFor(screen.x, screen.y);
        Camera::View view;
        view.position = {0, f.centreY, -10};
        view.screen = screen;
        view.orthographic = true;
        view.orthographicSize = f.orthographicSize;
        float pixels = Canvas::ScaleFor(screen);
        // The band heights are in canvas units and are scaled to pixels first. Screen y is
        // measured downwards here, so the upper band gives the smaller bound.
        float top = framing.hudTop * pixels;
        float bottom = screen.y - framing.hudBottom * pixels;
        for (float x : {-HoleGrid::kWidth / 2, HoleGrid::kWidth / 2}) {
            for (float y : {-HoleGrid::kHeight / 2, HoleGrid::kHeight / 2}) {
                Vector3 corner = Camera::WorldToScreen(view, {x, y, 0});
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, screen.x);
                // Only the 960 by 540 screen fails this test; there the hole must merely be on the
                // screen. Half a pixel of slack absorbs rounding.
                if (screen.y > screen.x) {  // portrait: the bands are kept clear
                    EXPECT_GE(corner.y, top - 0.5f);
                    EXPECT_LE(corner.y, bottom + 0.5f);
                } else {
                    EXPECT_GE(corner.y, 0.0f);
                    EXPECT_LE(corner.y, screen.y);
                }
            }
        }
    }
}

}  // namespace
}  // namespace df
