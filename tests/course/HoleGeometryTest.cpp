/*
 * Checks a hole's geometry against worked values, from the cell grid through the picture on a tile
 * to the walls and ground of a hole. The grid and tile tests call the lookup functions directly.
 * The layout tests take a hole with one painted tile from OneCell, pass it to HoleLayout::From
 * with a hole number, and search the resulting chains with HasEdge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/TileKinds.h"

namespace df {
namespace {

// Cells are 1.5 wide, cell {4, 5} sits at the hole's middle, rows count downwards and neighbouring
// holes lie 15 apart in x. So {7, 9} of hole 2 is at x = 15 + 3 * 1.5 = 19.5 and y = -4 * 1.5 =
// -6.
TEST(HoleGrid, CellsLieWhereTheShippedFilesPutThem) {
    struct Case {
        int hole;
        HoleGrid::Cell cell;
        Vector3 centre;
    };
    const Case cases[] = {
        {1, {0, 0}, {-6.0f, 7.5f, 0}},   {1, {4, 5}, {0, 0, 0}},
        {1, {8, 10}, {6, -7.5f, 0}},     {2, {7, 9}, {19.5f, -6.0f, 0}},
        {18, {4, 0}, {255.0f, 7.5f, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoleGrid::CellCentre(c.hole, c.cell), c.centre);
        EXPECT_EQ(HoleGrid::CellAt(c.hole, c.centre.xy()), c.cell);
        // Anywhere inside the cell finds it; a neighbour's slot does not.
        EXPECT_EQ(HoleGrid::CellAt(c.hole, c.centre.xy() + Vector2{0.74f, -0.74f}), c.cell);
        EXPECT_NE(HoleGrid::CellAt(c.hole + 1, c.centre.xy()), c.cell);
    }
    // The grid ends half a cell past the outer centres, at x = 6.75 and y = -8.25, so both points
    // are just outside.
    EXPECT_FALSE(HoleGrid::CellAt(1, {6.8f, 0}));
    EXPECT_FALSE(HoleGrid::CellAt(1, {0, -8.3f}));
    // Indices run row by row, nine to a row: 10 * 9 + 8 = 98, and 13 = 1 * 9 + 4.
    EXPECT_EQ(HoleGrid::IndexOf({8, 10}), 98);
    EXPECT_EQ(HoleGrid::CellOf(13), (HoleGrid::Cell{4, 1}));
    EXPECT_EQ(HoleGrid::HolderPositionFor(1), Vector3(0, 0, 0));
    EXPECT_EQ(HoleGrid::HolderPositionFor(4), Vector3(-45, 0, 0));
}

TEST(TileKinds, NamesAndTurns) {
    EXPECT_EQ(TileKinds::NumberOf("Course_1"), 1);
    EXPECT_EQ(TileKinds::NumberOf("Course_28"), 28);
    // A number must be 1 to 28, without sign, leading zero or trailing text, behind a prefix whose
    // case matters.
    for (const char* bad : {"Course_29", "Course_0", "Course_01", "course_1", "Course_", "",
                            "Course_1x", "Course_-1"}) {
        EXPECT_FALSE(TileKinds::NumberOf(bad)) << bad;
    }
    // Angles round to the nearest quarter and wrap into 0 to 3: 719 / 90 rounds to 8, which wraps
    // to 0, and -90 wraps to 3.
    const std::pair<int, int> turns[] = {{0, 0},  {90, 1}, {180, 2}, {270, 3}, {269, 3},
                                         {44, 0}, {46, 1}, {-90, 3}, {360, 0}, {719, 0}};
    for (auto [degrees, quarters] : turns) {
        EXPECT_EQ(TileKinds::QuarterTurns(degrees), quarters) << degrees;
    }
}

// The walls of a turned tile as rows of the 4 x 4 grid ('#' wall), top row first.
std::string WallRows(int number, int turns) {
    std::string rows;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            rows += TileKinds::WallAt(number, turns, c, r) ? '#' : '.';
        }
        rows += r < 3 ? "/" : "";
    }
    return rows;
}

TEST(TileKinds, WallsTurnWithTheirTile) {
    struct Case {
        int number;
        int turns;
        const char* rows;
    };
    // Turns go anticlockwise. Three of them equal one clockwise, which takes the post of kind 10
    // from the top left to the top right.
    const Case cases[] = {
        {8, 0, "####/..../..../####"},   // corridor along x
        {8, 1, "#..#/#..#/#..#/#..#"},   // a quarter turn: along y
        {9, 0, "####/#..#/#..#/#..#"},   // dead end, open at the bottom
        {9, 2, "#..#/#..#/#..#/####"},   // open at the top
        {7, 0, "####/#.../#.../#..."},   // corner: open right and down
        {7, 1, "#.../#.../#.../####"},   // turned: open right and up
        {10, 3, "...#/..../..../...."},  // a corner post turned back a quarter
        {5, 2, "####/####/####/####"},  {1, 0, "..../..../..../...."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallRows(c.number, c.turns), c.rows) << c.number << " turned " << c.turns;
    }
}

TEST(TileKinds, GroundAndArrowsTurnWithTheirTile) {
    struct Case {
        int number;
        int turns;
        Vector2 offset;
        Surface ground;
    };
    // Kinds 12 and 23 are probed at one offset under two turns, so a turn that was ignored would
    // show. Kind 12 has its sand in the upper half, and half a turn brings it down to y = -0.3.
    const Case cases[] = {
        {20, 0, {0, 0}, Surface::Green},      {1, 3, {0.4f, 0.4f}, Surface::Fairway},
        {12, 0, {0, 0.3f}, Surface::Sand},    {12, 0, {0, -0.3f}, Surface::Fairway},
        {12, 2, {0, -0.3f}, Surface::Sand},   {13, 1, {-0.3f, 0}, Surface::Water},
        {17, 0, {0, 0}, Surface::Water},      {17, 0, {0.45f, 0.45f}, Surface::Fairway},
        {23, 0, {0, 0.45f}, Surface::Boards}, {23, 0, {0.4f, 0}, Surface::Water},
        {23, 1, {0.4f, 0}, Surface::Boards},  {2, 0, {0, 0}, Surface::Rough},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileKinds::SurfaceAt(c.number, c.turns, c.offset), c.ground)
            << c.number << " turned " << c.turns;
    }
    EXPECT_EQ(TileKinds::BoostDirection(24, 0), Vector2(0, 1));
    EXPECT_EQ(TileKinds::BoostDirection(24, 1), Vector2(-1, 0));
    EXPECT_FALSE(TileKinds::BoostDirection(1, 0));
    EXPECT_LT(CourseRules::DampingOf(Surface::Green), CourseRules::DampingOf(Surface::Fairway));
    EXPECT_LT(CourseRules::DampingOf(Surface::Fairway), CourseRules::DampingOf(Surface::Rough));
    EXPECT_LT(CourseRules::DampingOf(Surface::Rough), CourseRules::DampingOf(Surface::Sand));
}

// The tile is placed by hole 2's cell centres, so it lands on the grid when HoleLayout::From is
// given 2. The default cell is the hole's middle, which keeps the expected wall coordinates
// symmetric about zero.
CourseHole OneCell(const char* picture, int rotation, HoleGrid::Cell cell = {4, 5}) {
    CourseHole hole;
    hole.tiles.emplace();
    Tile tile;
    tile.spriteName = picture;
    tile.rotation = rotation;
    tile.position = HoleGrid::CellCentre(2, cell);
    hole.tiles->push_back(tile);
    return hole;
}

// Accepts the ends in either order, since a wall has no direction. An edge inside a longer chain
// is not found.
bool HasEdge(const std::vector<HoleLayout::Chain>& chains, Vector2 a, Vector2 b) {
    return std::any_of(chains.begin(), chains.end(), [&](const HoleLayout::Chain& c) {
        return c.size() == 2 && ((c[0] == a && c[1] == b) || (c[0] == b && c[1] == a));
    });
}

TEST(HoleLayout, ALonePaintedCellIsWalledOnEverySide) {
    auto chains = HoleLayout::From(OneCell("Course_1", 0), 2).WallChains();
    // A plain tile adds no walls of its own to the four borders. These lie half a cell, 0.75, from
    // the middle, in coordinates without hole 2's offset of 15.
    ASSERT_EQ(chains.size(), 4u);
    EXPECT_TRUE(HasEdge(chains, {-0.75f, 0.75f}, {0.75f, 0.75f}));
    EXPECT_TRUE(HasEdge(chains, {-0.75f, -0.75f}, {0.75f, -0.75f}));
    EXPECT_TRUE(HasEdge(chains, {-0.75f, -0.75f}, {-0.75f, 0.75f}));
    EXPECT_TRUE(HasEdge(chains, {0.75f, -0.75f}, {0.75f, 0.75f}));
}

TEST(HoleLayout, DrawnWallsMoveTheWallsInward) {
    // A corridor turned a quarter: its walls are a quarter cell in from the left and right.
    auto chains = HoleLayout::From(OneCell("Course_8", 90), 2).WallChains();
    // One column of the 4 x 4 wall grid is 1.5 / 4 = 0.375 wide, so the inner face is at 0.75 -
    // 0.375 = 0.375.
    EXPECT_TRUE(HasEdge(chains, {-0.375f, -0.75f}, {-0.375f, 0.75f}));
    EXPECT_TRUE(HasEdge(chains, {0.375f, -0.75f}, {0.375f, 0.75f}));
    EXPECT_TRUE(HasEdge(chains, {-0.375f, 0.75f}, {0.375f, 0.75f}))
        << "its open ends face empty cells";
    EXPECT_FALSE(HasEdge(chains, {-0.75f, -0.75f}, {-0.75f, 0.75f}));
}

TEST(HoleLayout, PostsAndDiagonalsAreClosedLoops) {
    for (const char* picture : {"Course_22", "Course_11"}) {
        auto chains = HoleLayout::From(OneCell(picture, 0), 2).WallChains();
        // Four borders plus the shape inside, which comes last and repeats its first point at its
        // end.
        ASSERT_EQ(chains.size(), 5u) << picture;
        EXPECT_EQ(chains.back().front(), chains.back().back()) << picture;
    }
}

TEST(HoleLayout, GroundByPositionAndNothingOffThePaint) {
    HoleLayout layout = HoleLayout::From(OneCell("Course_12", 180, {2, 3}), 2);
    Vector3 centre = HoleGrid::CellCentre(2, {2, 3});
    // Unlike the chains, SurfaceAt takes positions that include the hole's offset.
    EXPECT_EQ(layout.SurfaceAt(centre.xy() + Vector2{0, -0.5f}), Surface::Sand);
    EXPECT_EQ(layout.SurfaceAt(centre.xy() + Vector2{0, 0.5f}), Surface::Fairway);
    EXPECT_FALSE(layout.SurfaceAt(centre.xy() + Vector2{1.5f, 0}));
    // A picture off the grid, or one with an unknown name, paints nothing.
    EXPECT_EQ(HoleLayout::From(OneCell("Course_99", 0), 2).At({4, 5}).number, 0);
    // The tile lies at x = 15, while hole 3's cells surround x = 30.
    EXPECT_EQ(HoleLayout::From(OneCell("Course_1", 0), 3).At({4, 5}).number, 0);
}

}  // namespace
}  // namespace df
