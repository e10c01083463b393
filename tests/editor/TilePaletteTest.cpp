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
    const Case cases[] = {{1, 1}, {16, 1}, {17, 2}, {24, 2}, {28, 3}, {36, 3}, {37, 4}, {61, 6}};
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

// Up to one page the palette is the editor's two rows of eight, row by row from the left;
// paged, each page is two rows of six between the < and >.
TEST(TilePalette, OnePageIsTwoFullRows) {
    EXPECT_EQ(TilePalette::SlotOf(0, 16), (Slot{0, 0, 0}));
    EXPECT_EQ(TilePalette::SlotOf(7, 16), (Slot{0, 7, 0}));
    EXPECT_EQ(TilePalette::SlotOf(8, 16), (Slot{0, 0, 1}));
    EXPECT_EQ(TilePalette::SlotOf(15, 16), (Slot{0, 7, 1}));
    EXPECT_EQ(TilePalette::SlotOf(0, 24), (Slot{0, 1, 0}));
    EXPECT_EQ(TilePalette::SlotOf(6, 24), (Slot{0, 1, 1}));
    EXPECT_EQ(TilePalette::SlotOf(11, 24), (Slot{0, 6, 1}));
    EXPECT_EQ(TilePalette::SlotOf(12, 24), (Slot{1, 1, 0}));
    EXPECT_EQ(TilePalette::SlotOf(23, 24), (Slot{1, 6, 1}));
}

// Thirty tiles: pages of twelve, the last the other six and no further, and back;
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
    EXPECT_EQ(palette->pages(), 3);
    EXPECT_EQ(shown(), range(0, 12));
    EXPECT_FALSE(palette->previousButton->interactable);
    EXPECT_TRUE(palette->nextButton->interactable);

    palette->NextPage();
    EXPECT_EQ(shown(), range(12, 24));
    EXPECT_TRUE(palette->previousButton->interactable);
    EXPECT_TRUE(palette->nextButton->interactable);
    palette->NextPage();
    EXPECT_EQ(palette->page(), 2);
    EXPECT_EQ(shown(), range(24, 30));
    EXPECT_FALSE(palette->nextButton->interactable);
    palette->NextPage();
    EXPECT_EQ(shown(), range(24, 30));

    palette->PreviousPage();
    palette->PreviousPage();
    EXPECT_EQ(shown(), range(0, 12));
}

}  // namespace
}  // namespace df
