#include "course/HoleGrid.h"

#include <algorithm>
#include <cmath>

namespace df {

float HoleGrid::SlotX(int hole) {
    return kHoleSpacing * static_cast<float>(hole - 1);
}

Vector3 HoleGrid::HolderPositionFor(int hole) {
    return {kHoleSpacing - kHoleSpacing * static_cast<float>(hole), 0.0f, 0.0f};
}

bool HoleGrid::Contains(Cell cell) {
    return cell.column >= 0 && cell.column < kColumns && cell.row >= 0 && cell.row < kRows;
}

Vector3 HoleGrid::CellCentre(int hole, Cell cell) {
    float centreColumn = (kColumns - 1) / 2.0f;
    float centreRow = (kRows - 1) / 2.0f;
    return {SlotX(hole) + kCellSize * (static_cast<float>(cell.column) - centreColumn),
            kCellSize * (centreRow - static_cast<float>(cell.row)), 0.0f};
}

std::optional<HoleGrid::Cell> HoleGrid::CellAt(int hole, Vector2 coursePoint) {
    float left = SlotX(hole) - kWidth / 2;
    float top = kHeight / 2;
    float column = std::floor((coursePoint.x - left) / kCellSize);
    float row = std::floor((top - coursePoint.y) / kCellSize);
    // Compared as floats first: a far or non-finite point has no int to become.
    if (!(column >= 0.0f && column < kColumns && row >= 0.0f && row < kRows)) {
        return std::nullopt;
    }
    return Cell{static_cast<int>(column), static_cast<int>(row)};
}

int HoleGrid::HoleAt(float courseX) {
    // Held far beyond any course first, so a far or non-finite x is still a hole number.
    float slot = std::round(courseX / kHoleSpacing);
    if (!(slot >= 0.0f)) {
        return 1;
    }
    return static_cast<int>(std::min(slot, 1e6f)) + 1;
}

}  // namespace df
