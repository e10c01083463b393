/*
 * Converts between hole numbers, cells and course-space points. CellCentre and CellAt work from
 * the same constants, with rows counted downwards while y grows upwards, so the two undo each
 * other.
 */
#include "course/HoleGrid.h"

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
    // Floor, unlike a plain cast, sends a point just left of or above the grid to -1, which
    // Contains then rejects. In hole 1 the point (0, 0) gives 4.5 and 5.5, so column 4, row 5.
    Cell cell{static_cast<int>(std::floor((coursePoint.x - left) / kCellSize)),
              static_cast<int>(std::floor((top - coursePoint.y) / kCellSize))};
    if (!Contains(cell)) {
        return std::nullopt;
    }
    return cell;
}

int HoleGrid::HoleAt(float courseX) {
    // Rounds to the nearest slot centre: x = 22 gives 1.47, so hole 2. There is no upper limit.
    int hole = static_cast<int>(std::lround(courseX / kHoleSpacing)) + 1;
    return hole < 1 ? 1 : hole;
}

}  // namespace df
