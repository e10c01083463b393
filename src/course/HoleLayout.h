#pragma once

#include <array>
#include <optional>
#include <vector>

#include "course/CourseHole.h"
#include "course/CourseRules.h"
#include "course/HoleGrid.h"
#include "platform/math/Vector2.h"

namespace df {

// The painted cells of one hole, read from its tile records, and what they mean for a ball:
// the ground under a point, the boost arrows, and the walls as line chains.
class HoleLayout {
  public:
    struct Painted {
        int number = 0;  // 0: an empty cell
        int quarterTurns = 0;
    };
    using Chain = std::vector<Vector2>;

    // Tiles are placed by their positions; a tile off the hole's grid or with an unknown
    // picture paints nothing.
    static HoleLayout From(const CourseHole& hole, int holeNumber);

    int holeNumber() const { return hole_; }
    const Painted& At(HoleGrid::Cell cell) const;
    // The ground under a course-space point; nothing off the painted cells.
    std::optional<Surface> SurfaceAt(Vector2 coursePoint) const;
    std::optional<Vector2> BoostAt(Vector2 coursePoint) const;
    // Every wall, relative to the hole's slot centre: the edges between open ground and
    // empty cells, the border or drawn walls, plus closed loops round posts and diagonal walls.
    std::vector<Chain> WallChains() const;

    // The quarter-cell grid the walls are drawn on, rows from the top.
    static constexpr int kAcross = HoleGrid::kColumns * 4;
    static constexpr int kDown = HoleGrid::kRows * 4;
    // A quarter-cell square the ball cannot enter (outside the grid counts as wall).
    bool Solid(int column, int row) const;
    // The quarter-cell square under a course-space point, and the centre of one.
    HoleGrid::Cell QuarterAt(Vector2 coursePoint) const;
    Vector2 QuarterCentre(HoleGrid::Cell quarter) const;

  private:
    void AddStraightWalls(std::vector<Chain>& chains) const;
    void AddShapedWalls(std::vector<Chain>& chains) const;
    Vector2 LocalCentre(HoleGrid::Cell cell) const;

    int hole_ = 1;
    std::array<Painted, HoleGrid::kCells> cells_{};
};

}  // namespace df
