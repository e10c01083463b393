/*
 * Checks that textures can be painted before they are needed and then handed to the cache.
 * PaintAhead runs a painter over a list of names, and HandTo passes the results to a TextureCache,
 * which then has no need to paint those names itself. Counting the calls to each painter shows
 * which one did the work. The last test checks how the list of names is gathered from a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/render/Offscreen.h"
#include "platform/render/PaintAhead.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// An opaque 8 by 8 picture. The surface is newly allocated and passes to whoever takes the
// PaintedTexture.
SDL_Surface* Square(Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    return s;
}

TEST(PaintAheadTest, PicturesPaintedAheadAreUsedWithoutPaintingAgain) {
    // Atomic, so the counts hold whichever thread the painters are called on.
    std::atomic<int> aheadCalls{0};
    std::atomic<int> cacheCalls{0};
    auto ahead = [&](const std::string& name) {
        ++aheadCalls;
        // A null surface stands for a picture that can't be painted.
        return PaintedTexture{name == "missing" ? nullptr : Square(200), {}};
    };
    Offscreen target(16, 16);
    ASSERT_TRUE(target.ok());
    TextureCache cache(target.renderer(), [&](const std::string&) {
        ++cacheCalls;
        return PaintedTexture{Square(10), {}};
    });
    {
        // Scoped so that the painting is gone before the cache is read; the textures must not
        // depend on it.
        PaintAhead painting(ahead, {"a", "b", "c", "d", "e", "missing"});
        painting.HandTo(cache);
    }
    EXPECT_EQ(aheadCalls, 6);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        EXPECT_NE(cache.Texture(name), nullptr) << name;
    }
    EXPECT_EQ(cache.Texture("missing"), nullptr);
    // This count covers the lookup of the missing picture too. A name that failed ahead of time is
    // remembered as failed and is not painted again.
    EXPECT_EQ(cacheCalls, 0);
    EXPECT_NE(cache.Texture("other"), nullptr);  // anything else still paints on first use
    EXPECT_EQ(cacheCalls, 1);
}

// HandTo is not called here, so the destructor has to release whatever was painted.
TEST(PaintAheadTest, PicturesNeverHandedOverAreFreed) {
    // Run under the leak checker: the surfaces go with the painting.
    PaintAhead painting(
        [](const std::string&) {
            return PaintedTexture{Square(1), {}};
        },
        {"x", "y", "z"});
}

TEST(PaintAheadTest, OnlyWhatTheNextFrameShowsIsListed) {
    test::TestEngine t;
    t.Load("Shown", [](Scene& scene) {
        auto sprite = [&](const char* name, const char* texture) {
            GameObject* o = scene.CreateObject(name);
            return o->AddComponent<SpriteRenderer>(texture);
        };
        sprite("Disc", "disc");
        // A second sprite with the same texture, which must still be listed once.
        sprite("Again", "disc");
        sprite("Hidden", "hazard_hole")->gameObject()->SetActive(false);
        sprite("Off", "felt")->SetEnabled(false);
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = scene.CreateObject("Panel");
        panel->AddComponent<RectTransform>();
        panel->transform().SetParent(&canvas->transform());
        panel->AddComponent<Image>()->sprite = "panel";
        GameObject* closed = scene.CreateObject("Closed");
        closed->AddComponent<RectTransform>();
        closed->transform().SetParent(&canvas->transform());
        closed->AddComponent<Image>()->sprite = "coin";
        closed->SetActive(false);
        panel->AddComponent<Image>();  // a plain box names no texture
    });
    std::vector<std::string> names = Renderer::TexturesShown(t.engine());
    // Sorted so that the check does not depend on the order in which the scene is walked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"disc", "panel"}));
}

}  // namespace
}  // namespace df
