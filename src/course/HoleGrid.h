#pragma once

#include <optional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace df {

// Where the cells of a hole lie. A hole is 9 x 11 square cells, stored row by row from the
// top-left; hole n (from 1) has its slot centred on x = 15 (n - 1) of course space, and the
// course is shown at hole n by placing its holder at x = -15 (n - 1).
class HoleGrid {
  public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 11;
    static constexpr int kCells = kColumns * kRows;
    static constexpr float kCellSize = 1.5f;
    static constexpr float kHoleSpacing = 15.0f;
    // The painted area of one hole, centred on its slot.
    static constexpr float kWidth = kColumns * kCellSize;
    static constexpr float kHeight = kRows * kCellSize;

    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    // Course-space x of hole n's slot centre.
    static float SlotX(int hole);
    // The holder's world position that brings hole n to the world origin.
    static Vector3 HolderPositionFor(int hole);
    // Entry of a cell in a hole's tile list.
    static int IndexOf(Cell cell) { return cell.row * kColumns + cell.column; }
    static Cell CellOf(int index) { return {index % kColumns, index / kColumns}; }
    static bool Contains(Cell cell);
    // Course-space centre of a cell of hole n.
    static Vector3 CellCentre(int hole, Cell cell);
    // The cell of hole n under a course-space point, if the point lies on the hole's grid.
    static std::optional<Cell> CellAt(int hole, Vector2 coursePoint);
    // The hole whose slot holds a course-space x (1 for anything left of hole 1).
    static int HoleAt(float courseX);
};

}  // namespace df
