#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace df {

class Button;
class GameObject;

// The editor's tile picker: two rows of picture slots across the bottom bar. When there are
// more tiles than slots, the two end columns hold a < > pair instead and the tiles between
// them turn over in pages.
class TilePalette : public Component {
  public:
    // What two rows hold across the bar at the canvas's 1080-unit width, which every 9:16
    // screen shows whole, with pictures a finger can pick on 360 x 640, the smallest.
    static constexpr int kColumns = 8;
    static constexpr int kRows = 2;

    // Where a tile's picture sits: its page, and its column (0 at the left) and row (0 at the
    // top) of the palette's grid.
    struct Slot {
        int page;
        int column;
        int row;
        bool operator==(const Slot&) const = default;
    };

    /// The pages `count` tiles fill: 1 while every slot holds one, more once the pager takes
    /// the end columns.
    static int Pages(int count);
    /// The slot of tile `index` (0-based, below `count`) when there are `count` tiles.
    static Slot SlotOf(int index, int count);

    // Scene values: each tile's slot in tile order, and the pager, absent with one page.
    std::vector<GameObject*> slots;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;

    void Start() override;
    /// Shows the slots of `page` (clamped to the pages there are) and only those; the pager's
    /// ends stop at the first and the last page.
    void ShowPage(int page);
    void NextPage();
    void PreviousPage();
    int page() const { return page_; }
    int pages() const { return Pages(static_cast<int>(slots.size())); }

  private:
    int page_ = 0;
};

}  // namespace df
