/*
 * Checks that pictures painted ahead on worker threads reach the texture cache, that no name is
 * painted twice, and that a frame can take a limited number without waiting for the rest.
 * PaintAhead gets a painter and a list of names, and its results leave through HandTo, HandReady
 * or Take. The cache keeps what it is handed and calls its own painter for names it has not been
 * given. The last test covers where such a list comes from: the textures the scene's visible
 * components name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Makes a new opaque surface on each call and leaves it to the caller, who passes it on inside a
// PaintedTexture.
SDL_Surface* Square(Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    return s;
}

TEST(PaintAheadTest, PicturesPaintedAheadAreUsedWithoutPaintingAgain) {
    // The counters are atomic because the ahead painter may run on several worker threads at once.
    std::atomic<int> aheadCalls{0};
    std::atomic<int> cacheCalls{0};
    auto ahead = [&](const std::string& name) {
        ++aheadCalls;
        return PaintedTexture{name == "missing" ? nullptr : Square(200), {}};
    };
    Offscreen target(16, 16);
    ASSERT_TRUE(target.ok());
    TextureCache cache(target.renderer(), [&](const std::string&) {
        ++cacheCalls;
        return PaintedTexture{Square(10), {}};
    });
    {
        PaintAhead painting(ahead, {"a", "b", "c", "d", "e", "missing"});
        // The cache must hold the results of the whole list once this block ends, since the
        // lookups below may not paint anything.
        painting.HandTo(cache);
    }
    EXPECT_EQ(aheadCalls, 6);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        EXPECT_NE(cache.Texture(name), nullptr) << name;
    }
    // A null surface is a result too. The cache remembers it, so asking for "missing" does not
    // call its painter, as the zero count below confirms.
    EXPECT_EQ(cache.Texture("missing"), nullptr);
    EXPECT_EQ(cacheCalls, 0);
    EXPECT_NE(cache.Texture("other"), nullptr);  // anything else still paints on first use
    EXPECT_EQ(cacheCalls, 1);
}

TEST(PaintAheadTest, PicturesNeverHandedOverAreFreed) {
    // Run under the leak checker: the surfaces go with the painting.
    PaintAhead painting(
        [](const std::string&) {
            return PaintedTexture{Square(1), {}};
        },
        {"x", "y", "z"});
}

// A painter that holds "slow" until let go and notes who painted what.
class HeldPainter {
  public:
    // The returned function keeps a pointer to this object, so the HeldPainter has to outlive
    // whatever paints with it. The test declares it first for that reason.
    TexturePainter Painter() {
        return [this](const std::string& name) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // Noted before the wait, so a call that is still held is already on the list.
                painters_.emplace_back(name, std::this_thread::get_id());
                if (name == "slow") {
                    slowBegun_ = true;
                    changed_.notify_all();
                    // Waiting gives up the mutex, so another thread can still paint "b" through
                    // the same painter. Holding it here would lock the test up.
                    changed_.wait(lock, [this] { return released_; });
                }
            }
            return PaintedTexture{Square(50), {}};
        };
    }
    void WaitForSlow() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked before sleeping, so it does not matter if the worker began
        // "slow" before this call.
        changed_.wait(lock, [this] { return slowBegun_; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Returns a copy made under the lock, so the caller can walk it while painting goes on.
    std::vector<std::pair<std::string, std::thread::id>> painters() {
        std::lock_guard<std::mutex> lock(mutex_);
        return painters_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool slowBegun_ = false;
    bool released_ = false;
    std::vector<std::pair<std::string, std::thread::id>> painters_;
};

TEST(PaintAheadTest, APictureNeededBeforeItsTurnIsPaintedOnceByTheOneWhoNeedsIt) {
    HeldPainter held;
    Offscreen target(16, 16);
    ASSERT_TRUE(target.ok());
    TextureCache cache(target.renderer(), held.Painter());
    {
        // One worker and "slow" at the front fix the order: nothing else on the list can start
        // until Release. "a" is listed twice to show that a repeated name is painted once.
        PaintAhead painting(held.Painter(), {"slow", "a", "b", "a"}, 1);
        // Without this wait the worker might not have reached "slow" yet, and the checks below
        // would depend on timing.
        held.WaitForSlow();
        // The one worker is held on "slow": the frame neither waits for it nor for "b".
        EXPECT_FALSE(painting.HandReady(cache, 8));
        // "b" has not been started, so Take paints it on the calling thread. The picture then
        // belongs to the caller, who passes it to the cache with Adopt.
        std::optional<PaintedTexture> b = painting.Take("b");
        ASSERT_TRUE(b && b->surface);
        cache.Adopt("b", *b);
        EXPECT_FALSE(painting.Take("b")) << "handed over once";
        EXPECT_FALSE(painting.Take("elsewhere")) << "not on the list";
        held.Release();
        // HandReady returns true once there is nothing left to hand over. The limit of 2000 tries
        // turns a stuck worker into a failed check instead of an endless loop.
        for (int i = 0; i < 2000 && !painting.HandReady(cache, 1); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(painting.HandReady(cache, 1));
    }
    for (const char* name : {"slow", "a", "b"}) {
        EXPECT_TRUE(cache.Has(name)) << name;
    }
    auto painters = held.painters();
    ASSERT_EQ(painters.size(), 3u) << "every name painted once";
    for (const auto& [name, thread] : painters) {
        // Compares two truths: "b" was painted on this thread, and the other names were not.
        EXPECT_EQ(thread == std::this_thread::get_id(), name == "b") << name;
    }
}

TEST(PaintAheadTest, TheCacheTakesAFewPicturesAFrameAndPaintsNothingTwice) {
    std::atomic<int> calls{0};
    Offscreen target(16, 16);
    ASSERT_TRUE(target.ok());
    TextureCache cache(target.renderer(), [&](const std::string& name) {
        ++calls;
        return PaintedTexture{name == "none" ? nullptr : Square(90), {}};
    });
    // Cached before the background work starts, so the list below contains a name that must not be
    // painted a second time.
    cache.Texture("early");
    std::vector<std::string> names = {"early", "none"};
    for (int i = 0; i < 10; ++i) {
        names.push_back("p" + std::to_string(i));
    }
    cache.PaintInBackground(names);
    // "p9" stands last in the list, so it is the name least likely to be ready when it is asked
    // for.
    EXPECT_NE(cache.Texture("p9"), nullptr) << "asked for at once: painted or waited for";
    auto count = [&] {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& n) { return cache.Has(n); });
    };
    // What is cached before the frames begin ("early", "p9") is no frame's take.
    int held = static_cast<int>(count());
    // The body runs after a take that left work to do, so the growth since the previous count is
    // what that one call handed over, at most two. The call that finishes the list ends the loop.
    for (int frame = 0; frame < 5000 && !cache.TakeReady(2); ++frame) {
        long now = count();
        EXPECT_LE(now - held, 2) << "frame " << frame;
        held = static_cast<int>(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Has counts "none" as well, because a name with a null picture is settled too: twelve names,
    // twelve cached.
    EXPECT_EQ(count(), static_cast<long>(names.size()));
    EXPECT_EQ(cache.Texture("none"), nullptr);
    EXPECT_EQ(calls, static_cast<int>(names.size())) << "each name painted once";
}

TEST(PaintAheadTest, OnlyWhatTheNextFrameShowsIsListed) {
    test::TestEngine t;
    t.Load("Shown", [](Scene& scene) {
        // Returns the component so that a case can switch off either its object or the component
        // itself.
        auto sprite = [&](const char* name, const char* texture) {
            GameObject* o = scene.CreateObject(name);
            return o->AddComponent<SpriteRenderer>(texture);
        };
        sprite("Disc", "disc");
        // A second user of the same texture; the expected list names "disc" once.
        sprite("Again", "disc");
        sprite("Hidden", "hazard_hole")->gameObject()->SetActive(false);
        // Here the object stays active and just the component is disabled, which must hide the
        // texture as well.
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
    // Sorted because the test does not depend on the order in which the names are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"disc", "panel"}));
}

}  // namespace
}  // namespace df
