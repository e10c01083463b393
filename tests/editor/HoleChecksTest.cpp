#include <gtest/gtest.h>

#include "course/CourseRules.h"
#include "course/HoleGrid.h"
#include "course/TeeCheck.h"
#include "editor/HoleChecks.h"

namespace df {
namespace {

// Hole `number` with one painted cell, its tee and cup where asked.
CourseHole Hole(int number, HoleGrid::Cell painted, HoleGrid::Cell tee, HoleGrid::Cell cup,
                int par) {
    CourseHole hole;
    hole.tiles = std::vector<Tile>(HoleGrid::kCells);
    for (int j = 0; j < HoleGrid::kCells; ++j) {
        Tile& tile = (*hole.tiles)[static_cast<std::size_t>(j)];
        tile.position = HoleGrid::CellCentre(number, HoleGrid::CellOf(j));
        tile.spriteName = HoleGrid::CellOf(j) == painted ? "Course_1" : "";
    }
    hole.ballStartPosition = HoleGrid::CellCentre(number, tee);
    hole.holePosition = HoleGrid::CellCentre(number, cup);
    hole.par = par;
    return hole;
}

// Hole `number` as Hole() makes it, its tee `x` course units to the right of its cup.
CourseHole TeeBeside(int number, HoleGrid::Cell cell, float x) {
    CourseHole hole = Hole(number, cell, cell, cell, 3);
    hole.ballStartPosition.x += x;
    return hole;
}

TEST(HoleChecks, NamesTheHolesWhoseTeeCupOrParNeedsLooking) {
    Course course;
    course.holes.emplace();
    HoleGrid::Cell a{4, 4};
    HoleGrid::Cell b{1, 1};
    course.holes->push_back(TeeBeside(1, a, 0.5f));  // fine: tee and cup on the painted cell
    course.holes->push_back(Hole(2, a, b, a, 3));    // tee off the paint
    course.holes->push_back(Hole(3, a, b, b, 0));    // both off and together, no par
    course.holes->push_back(Hole(4, a, a, b, -2));
    EXPECT_EQ(HoleChecks::Warnings(course),
              "Tee off the painted cells on holes 2, 3. Cup off the painted cells on holes 3, 4. "
              "Tee within the cup's reach on hole 3. No par set on holes 3, 4.");

    course.holes->resize(1);
    EXPECT_EQ(HoleChecks::Warnings(course), "");
}

TEST(HoleChecks, NamesTheHolesWhosePortalsAreNotOnePair) {
    Course course;
    course.holes.emplace();
    const std::vector<int> portals[] = {{}, {40}, {40, 50}, {40, 50, 60}};
    for (std::size_t i = 0; i < std::size(portals); ++i) {
        int number = static_cast<int>(i) + 1;
        CourseHole hole = Hole(number, {4, 4}, {4, 4}, {4, 4}, 3);
        hole.ballStartPosition.y -= 0.5f;  // on the cell, out of the cup's reach
        for (int cell : portals[i]) {
            (*hole.tiles)[static_cast<std::size_t>(cell)].spriteName = "Course_28";
        }
        course.holes->push_back(hole);
    }
    EXPECT_EQ(HoleChecks::Warnings(course),
              "Portals not in one pair (the odd one plays as fairway) on holes 2, 4.");
}

TEST(HoleChecks, NamesTheHolesWhoseTeeTheCupReaches) {
    const float reach = CourseRules::kCupRadius;
    Course course;
    course.holes.emplace();
    HoleGrid::Cell a{4, 4};
    course.holes->push_back(TeeBeside(1, a, 0.0f));            // on the cup
    course.holes->push_back(TeeBeside(2, a, reach + 0.02f));   // just out of reach
    course.holes->push_back(TeeBeside(3, a, reach - 0.02f));   // just within it
    course.holes->push_back(TeeBeside(4, a, -reach + 0.01f));  // either side
    EXPECT_EQ(TeeCheck::HolesInCupReach(course), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(HoleChecks::Warnings(course), "Tee within the cup's reach on holes 1, 3, 4.");
}

TEST(HoleChecks, OffTheGridIsOffThePaint) {
    CourseHole hole = Hole(2, {0, 0}, {0, 0}, {0, 0}, 3);
    EXPECT_TRUE(HoleChecks::OnPaintedCell(hole, 2, hole.ballStartPosition));
    // The same place in another hole's slot is not on this hole's grid.
    EXPECT_FALSE(HoleChecks::OnPaintedCell(hole, 1, hole.ballStartPosition));
    EXPECT_FALSE(HoleChecks::OnPaintedCell(hole, 2, {100.0f, 0.0f, 0.0f}));
    hole.tiles->resize(3);  // a short list: the cell beyond it has no tile
    EXPECT_FALSE(HoleChecks::OnPaintedCell(hole, 2, HoleGrid::CellCentre(2, {8, 10})));
}

TEST(HoleChecks, ListsRunsOfHolesShortly) {
    EXPECT_EQ(HoleChecks::HoleList({1, 2, 3, 5, 7, 8, 10, 11, 12, 13}), "1-3, 5, 7, 8, 10-13");
    EXPECT_EQ(HoleChecks::HoleList({4}), "4");
    EXPECT_EQ(HoleChecks::HoleList({}), "");
}

}  // namespace
}  // namespace df
