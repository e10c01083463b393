#pragma once

#include <optional>
#include <string_view>

#include "course/CourseRules.h"
#include "platform/math/Vector2.h"

namespace df {

// What each course tile is made of, as its picture draws it, read from its TileCatalogue row:
// the ground under every point, the walls (on a 4 x 4 grid of quarter cells, where every drawn
// wall lies), the stone post, the diagonal wall and the boost arrows. Shapes are given for the
// tile unturned; a tile turned by quarter turns turns them with it (counter-clockwise, as the
// screen shows).
class TileKinds {
  public:
    static constexpr int kQuarters = 4;  // wall grid across one cell

    // 1..TileCatalogue::kCount for the catalogue's names "Course_1".. exactly; nothing for
    // anything else.
    static std::optional<int> NumberOf(std::string_view spriteName);
    // A stored rotation snapped to the nearest quarter turn: 0..3, counter-clockwise.
    static int QuarterTurns(int degrees);

    // The ground at a point of a cell, given as its offset from the cell's centre in cells
    // (-0.5..0.5 each way, y up).
    static Surface SurfaceAt(int number, int quarterTurns, Vector2 offset);
    // Whether the wall grid square (column, row from the top, 0..3) of the turned tile is wall.
    static bool WallAt(int number, int quarterTurns, int column, int row);
    // A round post in the middle: its radius in cells, 0 without one.
    static float PostRadius(int number);
    // The diagonal wall fills the corner triangle that turns with the tile; unturned it is
    // the top-left half.
    static bool HasDiagonalWall(int number);
    // The arrows' direction for a turned tile, or nothing for a tile without arrows.
    static std::optional<Vector2> BoostDirection(int number, int quarterTurns);

    // Offsets turned counter-clockwise by quarter turns, and back.
    static Vector2 Turn(Vector2 v, int quarterTurns);
};

}  // namespace df
