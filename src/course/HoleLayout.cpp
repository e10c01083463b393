/*
 * Turns a hole's tile records into an array of painted cells and answers questions about the
 * ground from it. From fills the array and the other methods only read it: a point is mapped to a
 * cell by HoleGrid, and TileKinds is then asked with that cell's number and turns. Walls are
 * worked out on a finer grid of quarter cells, where Solid decides what is wall. WallChains joins
 * the straight edges found there with the loops for diagonals and posts.
 */
#include "course/HoleLayout.h"

#include <algorithm>
#include <cmath>

#include "course/TileKinds.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

// The header counts four quarters to a cell in kAcross and kDown, so kQuarters must be 4 as well;
// a square is then 1.5 / 4 = 0.375 wide.
constexpr float kQuarter = HoleGrid::kCellSize / TileKinds::kQuarters;
constexpr int kPostSides = 12;

}  // namespace

HoleLayout HoleLayout::From(const CourseHole& hole, int holeNumber) {
    HoleLayout layout;
    layout.hole_ = holeNumber;
    if (!hole.tiles) {
        return layout;
    }
    for (const Tile& tile : *hole.tiles) {
        std::optional<int> number =
            tile.spriteName ? TileKinds::NumberOf(*tile.spriteName) : std::nullopt;
        auto cell = HoleGrid::CellAt(holeNumber, tile.position.xy());
        // The cell comes from the tile's position, not its place in the list, so of two tiles on
        // one cell the later record wins.
        if (number && cell) {
            layout.cells_[static_cast<std::size_t>(HoleGrid::IndexOf(*cell))] = {
                *number, TileKinds::QuarterTurns(tile.rotation)};
        }
    }
    return layout;
}

const HoleLayout::Painted& HoleLayout::At(HoleGrid::Cell cell) const {
    return cells_[static_cast<std::size_t>(HoleGrid::IndexOf(cell))];
}

// Taking the slot's x off makes the result independent of the hole number: the middle cell of hole
// 2 lies at x = 15 and gives 0.
Vector2 HoleLayout::LocalCentre(HoleGrid::Cell cell) const {
    Vector3 centre = HoleGrid::CellCentre(hole_, cell);
    return {centre.x - HoleGrid::SlotX(hole_), centre.y};
}

std::optional<Surface> HoleLayout::SurfaceAt(Vector2 coursePoint) const {
    auto cell = HoleGrid::CellAt(hole_, coursePoint);
    if (!cell || At(*cell).number == 0) {
        return std::nullopt;
    }
    Vector3 centre = HoleGrid::CellCentre(hole_, *cell);
    // Measured in cells from the centre, so it runs from -0.5 to 0.5 on both axes.
    Vector2 offset = (coursePoint - centre.xy()) / HoleGrid::kCellSize;
    const Painted& painted = At(*cell);
    return TileKinds::SurfaceAt(painted.number, painted.quarterTurns, offset);
}

std::optional<Vector2> HoleLayout::BoostAt(Vector2 coursePoint) const {
    auto cell = HoleGrid::CellAt(hole_, coursePoint);
    if (!cell) {
        return std::nullopt;
    }
    return TileKinds::BoostDirection(At(*cell).number, At(*cell).quarterTurns);
}

bool HoleLayout::Solid(int column, int row) const {
    if (column < 0 || column >= kAcross || row < 0 || row >= kDown) {
        return true;
    }
    // Division picks the cell and the remainder the square inside it: column 35 is cell 8, quarter
    // 3.
    HoleGrid::Cell cell{column / TileKinds::kQuarters, row / TileKinds::kQuarters};
    const Painted& painted = At(cell);
    return painted.number == 0 ||
           TileKinds::WallAt(painted.number, painted.quarterTurns, column % TileKinds::kQuarters,
                             row % TileKinds::kQuarters);
}

// Runs of quarter-cell edges with open ground on one side and wall on the other, joined into
// the longest straight pieces.
void HoleLayout::AddStraightWalls(std::vector<Chain>& chains) const {
    float left = -HoleGrid::kWidth / 2;
    float top = HoleGrid::kHeight / 2;
    auto x = [&](int column) { return left + kQuarter * static_cast<float>(column); };
    auto y = [&](int row) { return top - kQuarter * static_cast<float>(row); };
    for (int row = 0; row <= kDown; ++row) {
        int start = -1;
        for (int column = 0; column <= kAcross; ++column) {
            // The extra column at kAcross is never an edge, which closes a run that reaches the
            // right rim. Edges on columns 4 to 7 become one piece from x(4) = -5.25 to x(8) =
            // -3.75.
            bool edge = column < kAcross && Solid(column, row - 1) != Solid(column, row);
            if (edge && start < 0) {
                start = column;
            } else if (!edge && start >= 0) {
                chains.push_back({{x(start), y(row)}, {x(column), y(row)}});
                start = -1;
            }
        }
    }
    for (int column = 0; column <= kAcross; ++column) {
        int start = -1;
        for (int row = 0; row <= kDown; ++row) {
            bool edge = row < kDown && Solid(column - 1, row) != Solid(column, row);
            if (edge && start < 0) {
                start = row;
            } else if (!edge && start >= 0) {
                chains.push_back({{x(column), y(start)}, {x(column), y(row)}});
                start = -1;
            }
        }
    }
}

void HoleLayout::AddShapedWalls(std::vector<Chain>& chains) const {
    for (int index = 0; index < HoleGrid::kCells; ++index) {
        HoleGrid::Cell cell = HoleGrid::CellOf(index);
        const Painted& painted = At(cell);
        Vector2 centre = LocalCentre(cell);
        if (TileKinds::HasDiagonalWall(painted.number)) {
            Chain triangle;
            // Unturned, the right angle is at the top left and the slope runs from top right to
            // bottom left. The first corner is repeated to close the loop.
            for (Vector2 corner : {Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, -0.5f},
                                   Vector2{-0.5f, 0.5f}}) {
                triangle.push_back(centre + TileKinds::Turn(corner, painted.quarterTurns) *
                                                HoleGrid::kCellSize);
            }
            chains.push_back(std::move(triangle));
        }
        if (float radius = TileKinds::PostRadius(painted.number); radius > 0.0f) {
            Chain post;
            for (int i = 0; i <= kPostSides; ++i) {
                // The remainder brings the thirteenth point back to angle 0, so it equals the
                // first exactly and the loop closes without a rounding gap.
                float angle = 2.0f * Mathf::kPi * static_cast<float>(i % kPostSides) / kPostSides;
                post.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius *
                                            HoleGrid::kCellSize);
            }
            chains.push_back(std::move(post));
        }
    }
}

HoleGrid::Cell HoleLayout::QuarterAt(Vector2 coursePoint) const {
    float left = HoleGrid::SlotX(hole_) - HoleGrid::kWidth / 2;
    float top = HoleGrid::kHeight / 2;
    // Held to one square beyond the grid, so a far or non-finite point is outside and still
    // an int.
    auto bounded = [](float at, int count) {
        // With squares of 0.375, 0.8 gives square 2 and -0.1 gives -1. NaN fails both comparisons
        // and also ends as -1.
        float square = std::floor(at / kQuarter);
        return square >= 0.0f && square < static_cast<float>(count) ? static_cast<int>(square)
               : square >= 0.0f                                     ? count
                                                                    : -1;
    };
    return {bounded(coursePoint.x - left, kAcross), bounded(top - coursePoint.y, kDown)};
}

Vector2 HoleLayout::QuarterCentre(HoleGrid::Cell quarter) const {
    float left = HoleGrid::SlotX(hole_) - HoleGrid::kWidth / 2;
    float top = HoleGrid::kHeight / 2;
    return {left + kQuarter * (static_cast<float>(quarter.column) + 0.5f),
            top - kQuarter * (static_cast<float>(quarter.row) + 0.5f)};
}

std::vector<HoleLayout::Chain> HoleLayout::WallChains() const {
    std::vector<Chain> chains;
    // Nothing painted is wall throughout, with no open ground to face: quick for the empty
    // holes of the solver's worlds.
    if (std::all_of(cells_.begin(), cells_.end(), [](const Painted& p) { return p.number == 0; })) {
        return chains;
    }
    AddStraightWalls(chains);
    AddShapedWalls(chains);
    return chains;
}

}  // namespace df
