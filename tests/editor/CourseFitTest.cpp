/*
 * Builds small courses in memory and checks two questions about them: whether a course fits the
 * editor's grids, and which holes hold tiles with unknown picture names. Both tests start from a
 * well-formed course, spoil one or a few values and compare the answer, so a failure points at the
 * spoilt value. The two questions stay apart: a course with unknown names still fits, and its
 * holes are reported by number instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "course/HoleGrid.h"
#include "editor/CourseFit.h"

namespace df {
namespace {

// Hole h stands on slot h + 1, because slots count from one while the list counts from zero.
// Without a name, tiles get one that the pictures of the second test include.
Course WithHoles(int holes, int tiles, const std::string& name = "Course_1") {
    Course course;
    course.holes.emplace();
    for (int h = 0; h < holes; ++h) {
        CourseHole hole;
        // Tee and cup share one spot on the hole's own slot, so neither can cause a refusal until
        // a case moves it.
        hole.ballStartPosition = hole.holePosition = {HoleGrid::SlotX(h + 1), 0.0f};
        hole.tiles = std::vector<Tile>(static_cast<std::size_t>(tiles));
        // The remainder keeps every tile on a real cell even when there are more tiles than cells,
        // so the 100-tile case can fail on its count alone.
        for (std::size_t t = 0; t < hole.tiles->size(); ++t) {
            (*hole.tiles)[t].spriteName = name;
            (*hole.tiles)[t].position = HoleGrid::CellCentre(
                h + 1, HoleGrid::CellOf(static_cast<int>(t) % HoleGrid::kCells));
        }
        course.holes->push_back(hole);
    }
    return course;
}

TEST(CourseFit, RefusesWhatTheGridsCannotHold) {
    struct Case {
        const char* what;
        Course course;
        const char* reason;  // nullptr: fits
    };
    // No hole list at all, unlike WithHoles(0, 0), whose list exists but is empty.
    Course absent;
    Course lost = WithHoles(3, 99);
    (*lost.holes)[2].holePosition.y = std::numeric_limits<float>::quiet_NaN();
    Course farCup = WithHoles(3, 99);
    (*farCup.holes)[1].holePosition.x = 1e38f;
    Course endlessTee = WithHoles(3, 99);
    (*endlessTee.holes)[0].ballStartPosition.y = -std::numeric_limits<float>::infinity();
    // Index 2 and index 7 come back as "hole 3, tile 8": messages count from one.
    Course strayTile = WithHoles(3, 99);
    (*strayTile.holes)[2].tiles->at(7).position = HoleGrid::CellCentre(1, {0, 0});
    Course nearTee = WithHoles(3, 99);  // on the margin beside the painted cells
    (*nearTee.holes)[1].ballStartPosition = {HoleGrid::SlotX(2) + HoleGrid::kWidth / 2 + 1.4f,
                                             -HoleGrid::kHeight / 2 - 1.4f};
    const Case cases[] = {
        {"no hole list", absent, "no holes"},
        {"an empty hole list", WithHoles(0, 0), "no holes"},
        {"more holes than grids", WithHoles(19, 99), "19 holes"},
        {"more tiles than cells", WithHoles(2, 100), "hole 1 has 100 tiles"},
        {"a cup that is not a number", lost, "hole 3: the cup has a position that is not a number"},
        {"a cup far off", farCup, "hole 2: the cup lies off the hole, at (1e+38, 0)"},
        {"a tee at minus infinity", endlessTee, "hole 1: the tee has a position that is not"},
        {"a tile on another hole's slot", strayTile, "hole 3, tile 8: the tile lies off the hole"},
        {"a tee just beside the cells", nearTee, nullptr},
        {"18 holes of 99", WithHoles(18, 99), nullptr},
        {"a short tile list", WithHoles(3, 5), nullptr},
        {"names that are no tile", WithHoles(1, 99, "Grass"), nullptr},
        {"a tile number beyond the pictures", WithHoles(1, 3, "Course_25"), nullptr},
        {"tile number zero", WithHoles(1, 3, "Course_0"), nullptr},
    };
    for (const Case& c : cases) {
        // With limits of 18 and 99, the cases sit on each limit and one above it.
        std::optional<std::string> problem = CourseFit::Problem(c.course, 18, 99);
        if (c.reason == nullptr) {
            EXPECT_FALSE(problem) << c.what << ": " << problem.value_or("");
        } else {
            // Stops here when there is no problem, since the next line dereferences it.
            ASSERT_TRUE(problem) << c.what;
            EXPECT_NE(problem->find(c.reason), std::string::npos) << c.what << ": " << *problem;
        }
    }
}

// Names the editor shows as empty cells, as the game plays them: only an exact picture name
// is a tile.
TEST(CourseFit, NamesTheHolesWithTilesThatNameNoPicture) {
    const std::vector<std::string> pictures = {"Course_1", "Course_2", "Course_3"};
    struct Case {
        const char* name;
        bool unknown;
    };
    const Case cases[] = {
        {"Course_1", false}, {"Course_3", false}, {"", false},         {"Course_0", true},
        {"Course_4", true},  {"course_1", true},  {"Course_01", true}, {"Course_+1", true},
        {"Grass", true},     {"Course_1 ", true},
    };
    for (const Case& c : cases) {
        Course course = WithHoles(3, 99);
        (*(*course.holes)[1].tiles)[40].spriteName = c.name;
        // Only hole 2 was touched, so the answer is its one-based number or nothing.
        std::vector<int> expected = c.unknown ? std::vector<int>{2} : std::vector<int>{};
        EXPECT_EQ(CourseFit::UnknownTiles(course, pictures), expected) << '"' << c.name << '"';
    }
    // First tile of hole 1, last tile of hole 4, and a hole 5 without a tile list, which is not
    // reported.
    Course spread = WithHoles(5, 99);
    (*(*spread.holes)[0].tiles)[0].spriteName = "Course_0";
    (*(*spread.holes)[3].tiles)[98].spriteName = "Course_9";
    (*spread.holes)[4].tiles.reset();
    EXPECT_EQ(CourseFit::UnknownTiles(spread, pictures), (std::vector<int>{1, 4}));
    EXPECT_TRUE(CourseFit::UnknownTiles(Course{}, pictures).empty());
}

}  // namespace
}  // namespace df
