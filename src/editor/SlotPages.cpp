/*
 * Works out which page, column and row each item takes, then moves and switches the slot objects
 * to match. The static functions hold the arithmetic, and ShowPage is the one place that applies
 * it; the other ways of turning pages all end there. SetCount only stores the number, so a page
 * must be shown afterwards for it to take effect.
 */
#include "editor/SlotPages.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace df {

namespace {

int AllSlots(SlotPages::Grid grid) {
    return grid.columns * grid.rows;
}

// With a pager, its < and > take the first and the last column.
int PagedColumns(SlotPages::Grid grid) {
    return grid.columns - 2;
}

}  // namespace

// The division rounds up. With 8 columns and 1 row, 8 items fit on one page, but 9 need the pager,
// which leaves 6 a page: (9 + 5) / 6 = 2 pages. A paged grid must have more than two columns, or
// the divisor is not positive.
int SlotPages::Pages(Grid grid, int count) {
    if (count <= AllSlots(grid)) {
        return 1;
    }
    int perPage = PagedColumns(grid) * grid.rows;
    return (count + perPage - 1) / perPage;
}

// Paged columns start at 1, beside the < button. In an 8 by 1 grid with 9 items, index 7 is second
// on its page: page 1, column 2, row 0.
SlotPages::Slot SlotPages::SlotOf(Grid grid, int index, int count) {
    if (Pages(grid, count) == 1) {
        return {0, index % grid.columns, index / grid.columns};
    }
    int columns = PagedColumns(grid);
    int onPage = index % (columns * grid.rows);
    return {index / (columns * grid.rows), 1 + onPage % columns, onPage / columns};
}

Vector2 SlotPages::CentreOf(Grid grid, Vector2 pitch, Slot slot) {
    float left = -0.5f * static_cast<float>(grid.columns - 1) * pitch.x;
    return {left + pitch.x * static_cast<float>(slot.column),
            -pitch.y * static_cast<float>(slot.row)};
}

void SlotPages::Start() {
    ShowPage(page_);
}

int SlotPages::count() const {
    int all = static_cast<int>(slots.size());
    // A negative `count_` means SetCount was never called; a count above the number of slots is
    // cut to it.
    return count_ < 0 ? all : std::min(count_, all);
}

void SlotPages::SetCount(int count) {
    count_ = std::max(count, 0);
}

void SlotPages::ShowPage(int page) {
    int shown = count();
    int pages = Pages(grid_, shown);
    // There is always at least one page, so the clamp range is valid even with no items.
    page_ = std::clamp(page, 0, pages - 1);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        GameObject* slot = slots[static_cast<std::size_t>(i)];
        Slot at = SlotOf(grid_, i, shown);
        bool up = i < shown && at.page == page_;
        if (up) {
            if (auto* rect = slot->GetComponent<RectTransform>()) {
                rect->anchoredPosition = CentreOf(grid_, pitch, at);
            }
        }
        slot->SetActive(up);
    }
    if (previousButton) {
        previousButton->gameObject()->SetActive(pages > 1);
        previousButton->interactable = page_ > 0;
    }
    if (nextButton) {
        nextButton->gameObject()->SetActive(pages > 1);
        nextButton->interactable = page_ + 1 < pages;
    }
}

void SlotPages::ShowItem(int index) {
    ShowPage(SlotOf(grid_, std::max(index, 0), count()).page);
}

void SlotPages::NextPage() {
    ShowPage(page_ + 1);
}

void SlotPages::PreviousPage() {
    ShowPage(page_ - 1);
}

}  // namespace df
