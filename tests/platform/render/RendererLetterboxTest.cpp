/*
 * Checks that a 9:16 box is fitted and centred in outputs of several shapes, and that points
 * convert between output pixels and the 540x960 play area. The box from Fit is the input to both
 * conversions, so its rounding decides where the play area's corners lie. No window or renderer is
 * needed.
 */
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace df {
namespace {

struct Case {
    int w;
    int h;
    SDL_Rect expected;
};

TEST(Letterbox, FitsTheLargestPortraitBoxCentred) {
    // Sizes round to the nearest pixel and offsets round down: 1000x1000 gives 1000 * 9 / 16 =
    // 562.5, so 563 wide, and (1000 - 563) / 2 = 218.5, so x is 218.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly portrait
        {1080, 1920, {0, 0, 1080, 1920}},   // portrait, larger
        {1280, 720, {437, 0, 405, 720}},    // landscape: bars left and right
        {300, 1000, {0, 233, 300, 533}},    // tall and thin: bars above and below
        {1000, 1000, {218, 0, 563, 1000}},  // square
        {541, 960, {0, 0, 540, 960}},       // one pixel too wide: a 1 px bar on the right
        {1, 1, {0, 0, 1, 1}},               // degenerate output still has a play area
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
        // An empty output still gets a 1x1 box, hence the lower limit of 1.
        EXPECT_LE(r.x + r.w, std::max(c.w, 1));
        EXPECT_LE(r.y + r.h, std::max(c.h, 1));
    }
}

TEST(Letterbox, MapsOutputPixelsToPlayAreaPixelsAndBack) {
    const Vector2 screen{540, 960};
    for (auto [w, h] : {std::pair{1280, 720}, {300, 1000}, {540, 960}, {2000, 3000}}) {
        SDL_Rect vp = Letterbox::Fit(w, h);
        Vector2 topLeft = Letterbox::OutputToScreen(
            vp, screen, {static_cast<float>(vp.x), static_cast<float>(vp.y)});
        // The 300x1000 output has a 300x533 box, not quite 9:16, so its far corner reaches (540,
        // 960) only if x and y are scaled separately.
        Vector2 bottomRight = Letterbox::OutputToScreen(
            vp, screen, {static_cast<float>(vp.x + vp.w), static_cast<float>(vp.y + vp.h)});
        EXPECT_NEAR(topLeft.x, 0, 1e-3f);
        EXPECT_NEAR(topLeft.y, 0, 1e-3f);
        EXPECT_NEAR(bottomRight.x, 540, 1e-3f);
        EXPECT_NEAR(bottomRight.y, 960, 1e-3f);
        Vector2 p{123.5f, 789.25f};
        Vector2 back =
            Letterbox::OutputToScreen(vp, screen, Letterbox::ScreenToOutput(vp, screen, p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(Letterbox, PlaySizeOfAnOddOutputIsPortrait) {
    Vector2 s = Letterbox::PlaySize(1280, 720);
    EXPECT_FLOAT_EQ(s.x, 405);
    EXPECT_FLOAT_EQ(s.y, 720);
}

}  // namespace
}  // namespace df
