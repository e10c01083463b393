#pragma once

#include "editor/SlotPages.h"

namespace df {

// The editor's tile picker: two rows of picture slots across the bottom bar, turned over in
// pages when there are more tiles than slots.
class TilePalette : public SlotPages {
  public:
    // What two rows hold across the bar at the canvas's 1080-unit width, which every 9:16
    // screen shows whole, with pictures a finger can pick on 360 x 640, the smallest.
    static constexpr int kColumns = 8;
    static constexpr int kRows = 2;
    static constexpr Grid kGrid{kColumns, kRows};

    static int Pages(int count) { return SlotPages::Pages(kGrid, count); }
    static Slot SlotOf(int index, int count) { return SlotPages::SlotOf(kGrid, index, count); }

    TilePalette() : SlotPages(kGrid) {}
};

}  // namespace df
