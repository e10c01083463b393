/*
 * Renders the demo table without a window, saves it as a PNG and loads the file again to check its
 * size and content. One path drives Offscreen, Renderer and Screenshot directly; the other sets
 * options and lets GameApp::Run do the whole job. A save that fails must return false and fill in
 * the error text.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "app/GameApp.h"
#include "assets/Art.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "scenes/DemoTable.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Distinct colours in a picture, sampled on a grid.
std::size_t Variety(SDL_Surface* image) {
    // RGBA32 means red, green, blue, alpha in byte order on every platform, so the reads below
    // hold whatever format the PNG was loaded in. The converted copy is freed here; the caller
    // still owns its image.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 3) {
        for (int x = 0; x < rgba->w; x += 3) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
        }
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}

TEST(Screenshot, HeadlessTableIsAPngOfTheScreenSizeWithRealContent) {
    test::TestEngine t;
    t.Load("Table", DemoTable::Build);
    t.Step(3);
    Offscreen target(540, 960);
    ASSERT_TRUE(target.ok());
    Renderer renderer(target.renderer(), nullptr, Art::Painter());
    renderer.Draw(t.engine());
    std::string path = (t.dir() / "table.png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::Save(target.surface(), path, error)) << error;

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    // Felt, wood, stone, discs and shading: hundreds of colours, not a flat fill.
    EXPECT_GT(Variety(image), 500u);
    SDL_FreeSurface(image);
}

TEST(Screenshot, UnwritablePathIsReported) {
    Offscreen target(64, 64);
    std::string error;
    EXPECT_FALSE(Screenshot::Save(target.surface(), "/nonexistent-dir/x/shot.png", error));
    EXPECT_FALSE(error.empty());
}

TEST(Screenshot, HeadlessRunWritesTheFrameAtTheAskedSize) {
    test::TempDir dir;
    // 720x400 is not 9:16, so the second picture must have the size of the whole output and not
    // just of the play area. Both runs share one prefs.db, while the width in the file name keeps
    // the pictures apart.
    for (auto [w, h] : {std::pair{540, 960}, {720, 400}}) {
        Options o;
        o.headless = true;
        o.frames = 20;
        o.width = w;
        o.height = h;
        o.prefs = (dir.path() / "prefs.db").string();
        o.screenshot = (dir.path() / ("shot" + std::to_string(w) + ".png")).string();
        o.screenshotFrame = 10;
        ASSERT_EQ(GameApp::Run(o), 0);
        SDL_Surface* image = IMG_Load(o.screenshot.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, w);
        EXPECT_EQ(image->h, h);
        SDL_FreeSurface(image);
    }
}

}  // namespace
}  // namespace df
