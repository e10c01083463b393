#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class Button;
class GameObject;

// Rows of slots across a bar, one item in each. While every item has a slot of its own they
// fill the rows from the left; with more, the two end columns hold a < > pair and the items
// between them turn over in pages. The component places its slots and shows only the page's.
class SlotPages : public Component {
  public:
    struct Grid {
        int columns;
        int rows;
    };
    // Where an item sits: its page, and its column (0 at the left) and row (0 at the top).
    struct Slot {
        int page;
        int column;
        int row;
        bool operator==(const Slot&) const = default;
    };

    /// The pages `count` items fill: 1 while every slot holds one, more once the pager takes
    /// the end columns.
    static int Pages(Grid grid, int count);
    /// The slot of item `index` (0-based, below `count`) when there are `count` items.
    static Slot SlotOf(Grid grid, int index, int count);
    /// A slot's centre from the middle of the top row, neighbours `pitch` apart.
    static Vector2 CentreOf(Grid grid, Vector2 pitch, Slot slot);

    // Scene values: each item's slot in item order, the distance between neighbouring slots'
    // centres, and the pager (absent, or hidden while there is one page).
    std::vector<GameObject*> slots;
    Vector2 pitch;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;

    void Start() override;
    /// Only the first `count` slots hold an item (every slot until this is called): from the
    /// next page shown the rest stay hidden, and the pages are those `count` items fill.
    void SetCount(int count);
    /// Places and shows the slots of `page` (clamped to the pages there are) and only those;
    /// the pager's ends stop at the first and the last page.
    void ShowPage(int page);
    /// Shows the page that holds item `index`.
    void ShowItem(int index);
    void NextPage();
    void PreviousPage();
    int page() const { return page_; }
    int pages() const { return Pages(grid_, count()); }
    Grid grid() const { return grid_; }

  protected:
    explicit SlotPages(Grid grid) : grid_(grid) {}

  private:
    int count() const;

    Grid grid_;
    int count_ = -1;
    int page_ = 0;
};

}  // namespace df
