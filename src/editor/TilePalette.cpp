/*
 * Pages the tile slots by switching their objects on and off, leaving their positions alone.
 * ShowPage clamps the request, stores it in `page_` and updates slots and pager buttons together;
 * Start and both page turns go through it.
 */
#include "editor/TilePalette.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace df {

namespace {

constexpr int kAllSlots = TilePalette::kColumns * TilePalette::kRows;
// With a pager, its < and > take the first and the last column.
constexpr int kPagedColumns = TilePalette::kColumns - 2;
constexpr int kPagedSlots = kPagedColumns * TilePalette::kRows;

}  // namespace

// Sixteen tiles fit on one page; with 17 the pager leaves 12 slots a page, and (17 + 11) / 12
// gives 2.
int TilePalette::Pages(int count) {
    if (count <= kAllSlots) {
        return 1;
    }
    return (count + kPagedSlots - 1) / kPagedSlots;
}

// With 20 tiles, index 19 is the eighth on page 1, so it sits in column 2 of row 1.
TilePalette::Slot TilePalette::SlotOf(int index, int count) {
    if (Pages(count) == 1) {
        return {0, index % kColumns, index / kColumns};
    }
    int onPage = index % kPagedSlots;
    return {index / kPagedSlots, 1 + onPage % kPagedColumns, onPage / kPagedColumns};
}

void TilePalette::Start() {
    ShowPage(page_);
}

void TilePalette::ShowPage(int page) {
    int count = static_cast<int>(slots.size());
    page_ = std::clamp(page, 0, Pages(count) - 1);
    for (int i = 0; i < count; ++i) {
        slots[static_cast<std::size_t>(i)]->SetActive(SlotOf(i, count).page == page_);
    }
    if (previousButton) {
        previousButton->interactable = page_ > 0;
    }
    if (nextButton) {
        nextButton->interactable = page_ + 1 < Pages(count);
    }
}

void TilePalette::NextPage() {
    ShowPage(page_ + 1);
}

void TilePalette::PreviousPage() {
    ShowPage(page_ - 1);
}

}  // namespace df
