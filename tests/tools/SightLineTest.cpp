/*
 * Checks whether a straight roll from tee to cup counts as open. Each hole is drawn as text,
 * turned into course tiles with a start and a cup position, and handed to the sight line check
 * together with its hole number. Most cases change one row of the same lawn, so the obstacle in
 * that row decides the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/HoleGrid.h"
#include "support/SightLine.h"

namespace df {
namespace {

// A hole sketched as 11 rows of 9: '.' empty, 'f' fairway, 'w' water, '*' stone post,
// 'B' bumper, 'W' windmill, 'T' tee and 'C' cup (both on fairway), laid out as hole `n`.
CourseHole Sketch(const std::vector<std::string>& rows, int n) {
    CourseHole hole;
    // The tile list is optional, so it has to be created before tiles can be added.
    hole.tiles.emplace();
    for (int r = 0; r < HoleGrid::kRows; ++r) {
        for (int c = 0; c < HoleGrid::kColumns; ++c) {
            // Characters are read without a bounds check: a sketch needs kRows strings of at least
            // kColumns characters.
            char mark = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            Tile tile;
            // Positions depend on the hole number, so the check must be given the same n as the
            // sketch.
            tile.position = HoleGrid::CellCentre(n, {c, r});
            const char* picture = mark == 'w'   ? "Course_4"
                                  : mark == '*' ? "Course_22"
                                  : mark == 'B' ? "Course_27"
                                  : mark == 'W' ? "Course_25"
                                  : mark == '.' ? ""
                                                : "Course_1";
            tile.spriteName = std::string(picture);
            hole.tiles->push_back(tile);
            if (mark == 'T') {
                hole.ballStartPosition = tile.position;
            } else if (mark == 'C') {
                hole.holePosition = tile.position;
            }
        }
    }
    return hole;
}

// Cup and tee both stand in column 4, in rows 1 and 9, and `middle` is row 5 between them. Its
// character at index 4 is on the line; the one at index 3 is just beside it.
std::vector<std::string> Lawn(const std::string& middle) {
    return {".........", ".fffCfff.", ".fffffff.", ".fffffff.", ".fffffff.", middle,
            ".fffffff.", ".fffffff.", ".fffffff.", ".fffTfff.", "........."};
}

TEST(SightLine, OnlyAnUnbrokenRollOverDryGroundCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool open;
    };
    const std::vector<Case> cases = {
        {"an open lawn", Lawn(".fffffff."), true},
        {"a wall block between", Lawn(".fff.fff."), false},
        {"a wall block beside the line, a ball's width off", Lawn(".ff.ffff."), true},
        {"water across", Lawn(".wwwwwww."), false},
        {"a stone post on the line", Lawn(".fff*fff."), false},
        {"a bumper on the line", Lawn(".fffBfff."), false},
        {"a windmill, which lets a timed ball by", Lawn(".fffWfff."), true},
        {"a dogleg",
         {".........", ".Cfff....", "....f....", "....f....", "....f....", "....f....", "....f....",
          "....f....", "....ffffT", ".........", "........."},
         false},
    };
    for (const Case& c : cases) {
        // The same sketch at another hole number has other positions but must give the same
        // answer.
        for (int n : {1, 7}) {
            SCOPED_TRACE(std::string(c.what) + ", hole " + std::to_string(n));
            EXPECT_EQ(SightLine::Open(Sketch(c.rows, n), n), c.open);
        }
    }
}

}  // namespace
}  // namespace df
