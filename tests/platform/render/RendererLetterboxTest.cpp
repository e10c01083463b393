#include <gtest/gtest.h>

#include <string>

#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"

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

// A scene that takes the whole window gets a box of its own screen's shape: the whole output
// it was built for, bars only once the window has been resized to another shape; portrait
// scenes keep the portrait box whatever screen they name.
TEST(Letterbox, AWholeWindowSceneFitsItsOwnShape) {
    struct Shaped {
        int w;
        int h;
        Vector2 screen;
        ScreenFit fit;
        SDL_Rect expected;
    };
    const Shaped cases[] = {
        {960, 540, {960, 540}, ScreenFit::Whole, {0, 0, 960, 540}},
        {1280, 720, {1707, 960}, ScreenFit::Whole, {0, 0, 1280, 720}},
        {1000, 1000, {960, 540}, ScreenFit::Whole, {0, 218, 1000, 563}},  // resized square
        {1280, 720, {405, 720}, ScreenFit::Portrait, {437, 0, 405, 720}},
        {1280, 720, {1280, 720}, ScreenFit::Portrait, {437, 0, 405, 720}},
    };
    for (const Shaped& c : cases) {
        SDL_Rect r = Letterbox::Fit(c.w, c.h, c.screen, c.fit);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(r.x, c.expected.x) << what;
        EXPECT_EQ(r.y, c.expected.y) << what;
        EXPECT_EQ(r.w, c.expected.w) << what;
        EXPECT_EQ(r.h, c.expected.h) << what;
    }
    // The pointer maps through the same box: a window corner is the screen's corner.
    Window::Geometry g;
    g.windowW = g.outputW = 960;
    g.windowH = g.outputH = 540;
    g.screenSize = {960, 540};
    g.fit = ScreenFit::Whole;
    Vector2 corner = Window::WindowToScreen({960, 540}, g);
    EXPECT_NEAR(corner.x, 960, 1e-3f);
    EXPECT_NEAR(corner.y, 540, 1e-3f);
    // A finger arrives as a fraction of the window, and lands where it touches.
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    std::optional<InputEvent> moved = Window::Translate(finger, g);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, InputEvent::Kind::TouchMove);
    EXPECT_NEAR(moved->position.x, 480, 1e-3f);
    EXPECT_NEAR(moved->position.y, 135, 1e-3f);
    g.fit = ScreenFit::Portrait;
    g.screenSize = {304, 540};
    EXPECT_LT(Window::WindowToScreen({0, 270}, g).x, 0.0f) << "the left edge is in a bar";
}

}  // namespace
}  // namespace df
