/*
 * Sets the count first, because the hole's page depends on it.
 */
#include "editor/HoleStrip.h"

namespace df {

void HoleStrip::Show(int holeCount, int hole) {
    SetCount(holeCount);
    ShowItem(hole - 1);
}

}  // namespace df
