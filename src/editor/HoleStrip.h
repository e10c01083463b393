#pragma once

#include "editor/SlotPages.h"

namespace df {

// The editor's hole buttons: one row across the top bar, as many holes as take a finger, turned
// over in pages, the page with the hole being edited shown.
class HoleStrip : public SlotPages {
  public:
    // A row of eight 44 px buttons is what a 390 px wide phone's bar holds.
    static constexpr Grid kGrid{8, 1};

    HoleStrip() : SlotPages(kGrid) {}

    /// The course's `holeCount` buttons, on the page that holds `hole` (1-based).
    void Show(int holeCount, int hole);
};

}  // namespace df
