/*
 * Checks which holes count as finished and when a whole course is playable. The hole test starts
 * from one good lane per case, changes a single thing and asks IsFinished about it, so a failure
 * points at one rule. The course test spoils two of five good holes and expects their numbers
 * back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "course/CourseTestSupport.h"
#include "course/FinishedHoles.h"
#include "course/HoleGrid.h"

namespace df {
namespace {

// Hole n painted in its column 4 from row 2 to row 8, tee on row 8, cup on row 2, par 3.
CourseHole Lane(int n) {
    CourseHole hole;
    // The optional list is filled to the full grid size first, so IndexOf can address a cell
    // directly; cells outside the lane keep a default tile.
    hole.tiles.emplace(static_cast<std::size_t>(HoleGrid::kCells));
    for (int row = 2; row <= 8; ++row) {
        (*hole.tiles)[static_cast<std::size_t>(HoleGrid::IndexOf({4, row}))] =
            course_test::MakeTile("Course_1", HoleGrid::CellCentre(n, {4, row}), 0);
    }
    hole.ballStartPosition = HoleGrid::CellCentre(n, {4, 8});
    hole.holePosition = HoleGrid::CellCentre(n, {4, 2});
    hole.par = 3;
    return hole;
}

TEST(FinishedHoles, AHoleNeedsPaintedCellsATeeAndCupOnThemAndAPar) {
    struct Case {
        const char* what;
        std::function<void(CourseHole&)> change;
        bool finished;
    };
    const Case cases[] = {
        {"the lane", [](CourseHole&) {}, true},
        {"no par", [](CourseHole& h) { h.par = 0; }, false},
        {"a negative par", [](CourseHole& h) { h.par = -2; }, false},
        {"no tiles", [](CourseHole& h) { h.tiles.reset(); }, false},
        {"the tee beside the lane",
         [](CourseHole& h) {
             h.ballStartPosition = HoleGrid::CellCentre(2, {3, 8});
         },
         false},
        {"the cup off the grid", [](CourseHole& h) { h.holePosition.y += 20.0f; }, false},
        {"the cup on a tile naming no tile",
         [](CourseHole& h) {
             (*h.tiles)[static_cast<std::size_t>(HoleGrid::IndexOf({4, 2}))].spriteName =
                 "Course_0";
         },
         false},
        {"the tee in another hole's slot",
         [](CourseHole& h) {
             // The same cell of slot 3 is painted in shape but not in place, since the hole is
             // judged as number 2.
             h.ballStartPosition = HoleGrid::CellCentre(3, {4, 8});
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh lane per case keeps one change from leaking into the next.
        CourseHole hole = Lane(2);
        c.change(hole);
        EXPECT_EQ(FinishedHoles::IsFinished(hole, 2), c.finished) << c.what;
    }
}

TEST(FinishedHoles, ACourseNamesItsUnfinishedHolesAndIsPlayableWithNone) {
    Course course;
    course.holes.emplace();
    for (int n = 1; n <= 5; ++n) {
        course.holes->push_back(Lane(n));
    }
    EXPECT_TRUE(FinishedHoles::Unfinished(course).empty());
    EXPECT_TRUE(FinishedHoles::Playable(course));
    (*course.holes)[1].par = 0;
    (*course.holes)[4] = CourseHole{};
    // Indices 1 and 4 come back as 2 and 5, because holes are numbered from one.
    EXPECT_EQ(FinishedHoles::Unfinished(course), (std::vector<int>{2, 5}));
    EXPECT_FALSE(FinishedHoles::Playable(course));
    EXPECT_FALSE(FinishedHoles::Playable(Course{})) << "no holes is nothing to play";
}

}  // namespace
}  // namespace df
