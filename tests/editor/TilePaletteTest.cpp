#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "editor/TilePalette.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Slot = TilePalette::Slot;

// However many tiles there are, each gets a slot of its own on some page, pages fill in tile
// order, and a paged palette keeps the end columns free for its < and >.
TEST(TilePalette, EveryTileGetsItsOwnSlotAndPagesFillInOrder) {
    struct Case {
        int count;
        int pages;
    };
    const Case cases[] = {{1, 1}, {24, 1}, {25, 2}, {30, 2}, {40, 2}, {41, 3}, {61, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(TilePalette::Pages(c.count), c.pages) << c.count;
        std::set<std::tuple<int, int, int>> taken;
        int lastPage = 0;
        for (int i = 0; i < c.count; ++i) {
            Slot slot = TilePalette::SlotOf(i, c.count);
            EXPECT_TRUE(taken.insert({slot.page, slot.column, slot.row}).second)
                << "tile " << i << " of " << c.count << " shares a slot";
            EXPECT_GE(slot.page, lastPage) << i << " of " << c.count;
            EXPECT_LT(slot.page, c.pages);
            EXPECT_GE(slot.row, 0);
            EXPECT_LT(slot.row, TilePalette::kRows);
            int first = c.pages > 1 ? 1 : 0;
            EXPECT_GE(slot.column, first) << i << " of " << c.count;
            EXPECT_LT(slot.column, TilePalette::kColumns - first) << i << " of " << c.count;
            lastPage = slot.page;
        }
    }
}

// Up to one page the palette is the editor's two rows of twelve, row by row from the left.
TEST(TilePalette, OnePageIsTwoFullRows) {
    EXPECT_EQ(TilePalette::SlotOf(0, 24), (Slot{0, 0, 0}));
    EXPECT_EQ(TilePalette::SlotOf(11, 24), (Slot{0, 11, 0}));
    EXPECT_EQ(TilePalette::SlotOf(12, 24), (Slot{0, 0, 1}));
    EXPECT_EQ(TilePalette::SlotOf(23, 24), (Slot{0, 11, 1}));
}

// Thirty tiles: the first page shows twenty, the next the other ten and no further, and back;
// only the shown page's slots are up, and the pager's ends stop at the first and last page.
TEST(TilePalette, APageFlipShowsTheRest) {
    test::TestEngine t;
    Scene& scene = t.Load("Palette", [](Scene&) {});
    GameObject* object = scene.CreateObject("Palette");
    auto* palette = object->AddComponent<TilePalette>();
    for (int i = 0; i < 30; ++i) {
        palette->slots.push_back(scene.CreateObject("Tile", &object->transform()));
    }
    palette->previousButton = scene.CreateObject("Previous")->AddComponent<Button>();
    palette->nextButton = scene.CreateObject("Next")->AddComponent<Button>();
    t.engine().Step();

    auto shown = [&] {
        std::vector<int> tiles;
        for (int i = 0; i < 30; ++i) {
            if (palette->slots[static_cast<std::size_t>(i)]->activeSelf()) {
                tiles.push_back(i);
            }
        }
        return tiles;
    };
    auto range = [](int from, int to) {
        std::vector<int> tiles;
        for (int i = from; i < to; ++i) {
            tiles.push_back(i);
        }
        return tiles;
    };
    EXPECT_EQ(palette->pages(), 2);
    EXPECT_EQ(shown(), range(0, 20));
    EXPECT_FALSE(palette->previousButton->interactable);
    EXPECT_TRUE(palette->nextButton->interactable);

    palette->NextPage();
    EXPECT_EQ(palette->page(), 1);
    EXPECT_EQ(shown(), range(20, 30));
    EXPECT_TRUE(palette->previousButton->interactable);
    EXPECT_FALSE(palette->nextButton->interactable);
    palette->NextPage();
    EXPECT_EQ(shown(), range(20, 30));

    palette->PreviousPage();
    EXPECT_EQ(shown(), range(0, 20));
}

}  // namespace
}  // namespace df
