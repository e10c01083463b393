/*
 * Checks how a remembered window placement is fitted to the displays present now, and how it is
 * stored and loaded. Fit takes plain rectangles, so monitor layouts are tried without a display.
 * It keeps a placement that lies on one display, centres one that has room elsewhere, and
 * otherwise goes back to the default size with no position. Load gives nothing unless the stored
 * width and height can be a window's.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "platform/render/WindowPlacement.h"
#include "platform/store/SettingsStore.h"
#include "support/TestEngine.h"

namespace df {
namespace {

WindowPlacement At(int x, int y, int w, int h, bool fullscreen = false) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.positioned = true;
    p.fullscreen = fullscreen;
    return p;
}

TEST(WindowPlacementFit, KeepsWhatStillFitsAndFallsBackWhereNothingDoes) {
    const SDL_Rect desk{0, 0, 1920, 1040};     // under a task bar
    const SDL_Rect tall{1920, 0, 1080, 1920};  // a portrait monitor to its right
    const SDL_Rect laptop{0, 0, 1366, 728};
    struct Case {
        const char* what;
        std::optional<WindowPlacement> remembered;
        std::vector<SDL_Rect> displays;
        // Where positioned is false, x and y are just fillers and are not compared.
        int x, y, w, h;
        bool positioned;
        bool fullscreen;
    };
    // Centring uses the first display with room. The straddling window has 580 of its 700 columns
    // on the portrait monitor, yet goes to the desk: (1920 - 700) / 2 = 610 and (1040 - 900) / 2 =
    // 70. The 900x1600 window is too tall for the desk, so it lands on the other one at 1920 +
    // (1080 - 900) / 2 = 2010. On the laptop the default 960 exceeds 728, so it shrinks to about
    // nine tenths of the height in the same shape. INT_MAX plus a width does not fit in an int, so
    // the edges must be worked out without overflow.
    const Case cases[] = {
        {"first run", std::nullopt, {desk}, 0, 0, 540, 960, false, false},
        {"first run on a small display", std::nullopt, {laptop}, 0, 0, 368, 655, false, false},
        {"where it was", At(100, 40, 700, 900), {desk}, 100, 40, 700, 900, true, false},
        {"on the second display",
         At(2000, 100, 900, 1600),
         {desk, tall},
         2000,
         100,
         900,
         1600,
         true,
         false},
        {"off every display: centred where it fits",
         At(-3000, 100, 900, 1600),
         {desk, tall},
         2010,
         160,
         900,
         1600,
         true,
         false},
        {"straddling two displays",
         At(1800, 100, 700, 900),
         {desk, tall},
         610,
         70,
         700,
         900,
         true,
         false},
        {"its display is gone: the default",
         At(2000, 100, 900, 1600),
         {desk},
         0,
         0,
         540,
         960,
         false,
         false},
        {"too big for any display, full screen kept",
         At(0, 0, 5000, 5000, true),
         {desk},
         0,
         0,
         540,
         960,
         false,
         true},
        {"full screen where it was",
         At(100, 40, 700, 900, true),
         {desk},
         100,
         40,
         700,
         900,
         true,
         true},
        {"far out numbers", At(INT_MAX, INT_MIN, 700, 900), {desk}, 610, 70, 700, 900, true, false},
        {"no display known", At(5, 6, 7000, 8), {}, 5, 6, 7000, 8, true, false},
    };
    for (const Case& c : cases) {
        WindowPlacement p = WindowPlacement::Fit(c.remembered, c.displays, 540, 960);
        if (c.positioned) {
            EXPECT_EQ(p.x, c.x) << c.what;
            EXPECT_EQ(p.y, c.y) << c.what;
        }
        EXPECT_EQ(p.width, c.w) << c.what;
        EXPECT_EQ(p.height, c.h) << c.what;
        EXPECT_EQ(p.positioned, c.positioned) << c.what;
        EXPECT_EQ(p.fullscreen, c.fullscreen) << c.what;
    }
}

TEST(WindowPlacementStore, RoundTripsAndRefusesSizesThatCannotBeAWindow) {
    test::TempDir dir;
    SettingsStore store(dir.path() / "s.db", nullptr);
    // Must run before the first Save, while the store is still empty.
    EXPECT_FALSE(WindowPlacement::Load(store)) << "nothing stored";

    At(-20, 30, 600, 800, true).Save(store);
    auto back = WindowPlacement::Load(store);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -20);
    EXPECT_EQ(back->y, 30);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 800);
    EXPECT_TRUE(back->positioned);
    EXPECT_TRUE(back->fullscreen);

    WindowPlacement centred;
    // The store still holds x = -20 and y = 30 from the save above, so saving a placement without
    // a position must also stop the old one from coming back.
    centred.Save(store);
    back = WindowPlacement::Load(store);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->positioned) << "a centred window stores no position";
    EXPECT_FALSE(back->fullscreen);

    for (int bad : {0, -1, INT_MIN}) {
        store.SetInt(WindowPlacement::kWidth, bad);
        EXPECT_FALSE(WindowPlacement::Load(store)) << bad;
    }
    // Puts a good width back, so that only the height can make the next load fail.
    store.SetInt(WindowPlacement::kWidth, 600);
    store.SetString(WindowPlacement::kHeight, "tall");
    EXPECT_FALSE(WindowPlacement::Load(store)) << "a text where a number belongs";
}

}  // namespace
}  // namespace df
