/*
 * Draws rounded rectangles and circles through ShapeCache into an offscreen surface and compares
 * the pixels with a formula for the ideal shape. The formula works from the distance to the
 * outline, so it shares no code with the textures it judges. Other checks count the cache's
 * entries: shapes with the same corner must share one, and shapes that draw nothing must add none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/Offscreen.h"
#include "platform/render/ShapeCache.h"

namespace df {
namespace {

// The intended picture: full inside, fading out linearly from `inner` pixels
// within the outline to feather/2 beyond it, as the shape's edges were drawn
// before they came from textures.
float Expected(float x, float y, const SDL_FRect& r, float radius, float feather) {
    float limit = std::min(r.w, r.h) * 0.5f;
    radius = std::clamp(radius, 0.0f, limit);
    float outer = feather * 0.5f;
    // The inward fade stops at the middle of the box, so the centre still reaches full coverage.
    // For the 20x20 box with feather 30, outer is 15 and inner is 10; at the centre d is -10,
    // which gives (15 + 10) / 25 = 1, and on the outline 15 / 25 = 0.6.
    float inner = std::min(outer, limit);
    float qx = std::fabs(x - (r.x + r.w * 0.5f)) - (r.w * 0.5f - radius);
    float qy = std::fabs(y - (r.y + r.h * 0.5f)) - (r.h * 0.5f - radius);
    // Signed distance to the outline: negative inside, zero on it, positive outside. The hypot
    // term measures round the corners, the min term covers points deeper inside.
    float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
              std::min(std::max(qx, qy), 0.0f) - radius;
    // With no feather the division below would be by zero, so the edge becomes a plain step.
    if (inner + outer <= 0.0f) {
        return d < 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp((outer - d) / (inner + outer), 0.0f, 1.0f);
}

// Takes the first byte of a pixel, so the surface must hold four bytes per pixel. White on black
// makes that byte the coverage times 255.
int Red(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return row[x * 4];
}

struct Case {
    const char* what;
    SDL_FRect rect;
    float radius;
    float feather;
};

// White shapes on black, on whole pixels: every pixel, corners, edges and the
// stretched middle alike, carries the coverage the shape should have there.
TEST(ShapeCacheTest, NineSlicedShapesMatchTheirOutlineEverywhere) {
    const Case cases[] = {
        {"button face", {20, 30, 200, 80}, 20.0f, 1.0f},
        {"soft shadow", {40, 200, 160, 60}, 10.0f, 18.0f},
        {"square edge, soft", {260, 40, 120, 90}, 0.0f, 6.0f},
        {"fade wider than the box", {300, 200, 20, 20}, 5.0f, 30.0f},
        {"radius beyond half the height", {40, 320, 300, 24}, 40.0f, 1.0f},
        {"hard edge", {40, 380, 100, 50}, 12.0f, 0.0f},
        {"circle", {380, 300, 64, 64}, 32.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offscreen target(480, 480);
        ASSERT_TRUE(target.ok());
        SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.renderer());
        // A new target and cache for each case, so no texture from an earlier shape can stand in
        // for this one. Being declared after the target, the cache is also destroyed before it.
        ShapeCache shapes(target.renderer());
        shapes.RoundedRect(c.rect, c.radius, Color::White(), c.feather);
        SDL_RenderPresent(target.renderer());
        int worst = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 480; ++x) {
                // Coverage is taken at the pixel's centre, hence the added halves.
                float want = Expected(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                      c.rect, c.radius, c.feather);
                int diff = std::abs(Red(target.surface(), x, y) - static_cast<int>(want * 255.0f));
                worst = std::max(worst, diff);
            }
        }
        EXPECT_LE(worst, 3);
    }
}

TEST(ShapeCacheTest, ShapesOfAnySizeShareTheirCornerTexture) {
    Offscreen target(200, 200);
    ASSERT_TRUE(target.ok());
    ShapeCache shapes(target.renderer());
    for (int i = 0; i < 20; ++i) {
        // Widths run from 40 to 173. Half of the smallest, 20, is still more than the radius of
        // 12, so the radius is not cut down and the corner stays the same throughout.
        float w = 40.0f + static_cast<float>(i) * 7.0f;
        shapes.RoundedRect({1, 1, w, 60}, 12.0f, Color(1, 0, 0, 0.5f), 1.0f);
    }
    EXPECT_EQ(shapes.size(), 1u);
    shapes.RoundedRect({1, 1, 80, 60}, 12.0f, Color::White(), 18.0f);  // a shadow of it
    shapes.Circle({50, 50}, 12.0f, Color::White(), 1.0f);              // same corner as the first
    // The wider feather adds the second entry. The white circle adds none although the first
    // shapes were red, so colour must not be part of what tells entries apart.
    EXPECT_EQ(shapes.size(), 2u);
}

TEST(ShapeCacheTest, EmptyOrInvisibleShapesDrawNothing) {
    Offscreen target(64, 64);
    ASSERT_TRUE(target.ok());
    SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target.renderer());
    ShapeCache shapes(target.renderer());
    shapes.RoundedRect({10, 10, 0, 30}, 4.0f, Color::White(), 1.0f);
    shapes.RoundedRect({10, 10, 30, -5}, 4.0f, Color::White(), 1.0f);
    shapes.RoundedRect({10, 10, 30, 30}, 4.0f, Color(1, 1, 1, 0), 1.0f);
    SDL_RenderPresent(target.renderer());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(Red(target.surface(), x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(shapes.size(), 0u);
}

}  // namespace
}  // namespace df
