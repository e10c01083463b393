#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "course/CourseReader.h"
#include "course/CourseSolver.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HoleMap.h"

namespace df {
namespace {

// A hole drawn as 11 rows of 9 cells: '.' fairway, 'S' sand, '~' water, '#' wall block,
// ' ' nothing; 'T' is the tee and 'C' the cup, both on fairway.
using Drawing = std::array<const char*, HoleGrid::kRows>;

CourseHole Draw(const Drawing& rows, int number, int par = 3) {
    CourseHole hole;
    hole.tiles.emplace();
    hole.par = par;
    for (int row = 0; row < HoleGrid::kRows; ++row) {
        for (int column = 0; column < HoleGrid::kColumns; ++column) {
            char c = rows[static_cast<std::size_t>(row)][column];
            Tile tile;
            tile.position = HoleGrid::CellCentre(number, {column, row});
            switch (c) {
                case 'S':
                    tile.spriteName = "Course_3";
                    break;
                case '~':
                    tile.spriteName = "Course_4";
                    break;
                case '#':
                    tile.spriteName = "Course_5";
                    break;
                case ' ':
                    tile.spriteName = "";
                    break;
                default:
                    tile.spriteName = "Course_1";
            }
            if (c == 'T') {
                hole.ballStartPosition = tile.position;
            } else if (c == 'C') {
                hole.holePosition = tile.position;
            }
            hole.tiles->push_back(tile);
        }
    }
    return hole;
}

// The hole under test is the second of the course, so slot offsets count.
Course CourseOf(const Drawing& rows) {
    Course course;
    course.courseName = "Test";
    course.holes.emplace();
    course.holes->push_back(
        Draw(Drawing{"   ...   ", "   .C.   ", "   ...   ", "   ...   ", "   ...   ", "   ...   ",
                     "   ...   ", "   ...   ", "   ...   ", "   .T.   ", "   ...   "},
             1));
    course.holes->push_back(Draw(rows, 2));
    return course;
}

constexpr Drawing kStraight{"         ", "   ...   ", "   .C.   ", "   ...   ",
                            "   ...   ", "   ...   ", "   ...   ", "   ...   ",
                            "   .T.   ", "   ...   ", "         "};
constexpr Drawing kDogleg{"         ", " ....... ", " .....C. ", " ....... ",
                          " ...     ", " ...     ", " ...     ", " ...     ",
                          " .T.     ", " ...     ", "         "};
constexpr Drawing kSandTrap{"         ", "  .....  ", "  ..C..  ", "  SSSSS  ",
                            "  SSSSS  ", "  .....  ", "  .....  ", "  .....  ",
                            "  ..T..  ", "  .....  ", "         "};
constexpr Drawing kIsland{"         ", " ....... ", " .~~~~~. ", " .~~~~~. ",
                          " .~~C~~. ", " .~~~~~. ", " .~~~~~. ", " ....... ",
                          " ...T... ", " ....... ", "         "};

// Every shot of a found line, played again, rests where the next one starts, and the last
// drops: the line is one a player can play.
void ExpectPlayable(CourseSolver& solver, int hole, const CourseSolver::Result& result) {
    ASSERT_TRUE(result.sunk);
    ASSERT_EQ(result.strokes, static_cast<int>(result.shots.size()));
    for (std::size_t i = 0; i < result.shots.size(); ++i) {
        CourseSolver::Outcome o = solver.Play(hole, result.shots[i]);
        EXPECT_FALSE(o.water) << "shot " << i + 1;
        if (i + 1 == result.shots.size()) {
            EXPECT_TRUE(o.sunk) << "the last shot";
        } else {
            EXPECT_FALSE(o.sunk) << "shot " << i + 1;
            EXPECT_LT(Vector2::Distance(o.rest, result.shots[i + 1].from), 1e-4f)
                << "shot " << i + 1;
        }
    }
}

TEST(CourseSolver, SinksHolesInPlayableLines) {
    struct Case {
        const char* name;
        const Drawing& drawing;
        int fewest;  // no line can be shorter
        int most;    // the solver must find one this short
    };
    const Case cases[] = {
        {"straight", kStraight, 1, 1},
        {"dogleg", kDogleg, 1, 3},
        {"sand before the cup", kSandTrap, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseSolver solver(CourseOf(c.drawing));
        CourseSolver::Result result = solver.Solve(2);
        ASSERT_TRUE(result.sunk);
        EXPECT_GE(result.strokes, c.fewest);
        EXPECT_LE(result.strokes, c.most);
        EXPECT_EQ(result.shots.front().from,
                  (*CourseOf(c.drawing).holes)[1].ballStartPosition.xy());
        ExpectPlayable(solver, 2, result);
    }
}

TEST(CourseSolver, ACupRingedByWaterCannotBeSunkAndSaysHowCloseItCame) {
    CourseSolver::Options options;
    options.maxTrials = 1500;
    CourseSolver solver(CourseOf(kIsland), options);
    CourseSolver::Result result = solver.Solve(2, 2);
    EXPECT_FALSE(result.sunk);
    EXPECT_TRUE(result.shots.empty());
    // The nearest dry ground is two cells from the cup.
    EXPECT_GT(result.closestMiss, 1.5f);
    EXPECT_LT(result.closestMiss, 4.5f);
}

TEST(CourseSolver, WaterPutsTheBallBackWhereTheShotStarted) {
    CourseSolver solver(CourseOf(kIsland));
    Vector2 tee{15.0f, -4.5f};
    CourseSolver::Outcome o = solver.Play(2, {tee, {0.0f, 1.0f}, 20.0f});
    EXPECT_TRUE(o.water);
    EXPECT_FALSE(o.sunk);
    EXPECT_LT(Vector2::Distance(o.rest, tee), 1e-4f);
}

void ExpectSameLine(const CourseSolver::Result& a, const CourseSolver::Result& b) {
    EXPECT_EQ(a.sunk, b.sunk);
    ASSERT_EQ(a.shots.size(), b.shots.size());
    for (std::size_t i = 0; i < a.shots.size(); ++i) {
        EXPECT_EQ(a.shots[i].from, b.shots[i].from);
        EXPECT_EQ(a.shots[i].direction, b.shots[i].direction);
        EXPECT_EQ(a.shots[i].power, b.shots[i].power);
    }
    EXPECT_EQ(a.trials, b.trials);
    EXPECT_EQ(a.frames, b.frames);
}

TEST(CourseSolver, TheSameHoleGivesTheSameLine) {
    CourseSolver first(CourseOf(kSandTrap));
    CourseSolver second(CourseOf(kSandTrap));
    ExpectSameLine(first.Solve(2), second.Solve(2));
}

// The computer's seats think on worker threads while the game's world steps on its own: solver
// worlds stepped side by side on threads find the line one finds alone.
TEST(CourseSolver, SolversOnOtherThreadsFindTheLineFoundAlone) {
    CourseSolver alone(CourseOf(kDogleg));
    CourseSolver::Result expected = alone.Solve(2);
    ASSERT_TRUE(expected.sunk);
    CourseSolver::Result results[3];
    {
        std::jthread workers[3];
        for (int i = 0; i < 3; ++i) {
            workers[i] = std::jthread([&results, i] {
                CourseSolver solver(CourseOf(kDogleg));
                results[i] = solver.Solve(2);
            });
        }
    }
    for (const CourseSolver::Result& result : results) {
        ExpectSameLine(expected, result);
    }
}

bool SameBits(const CourseSolver::Shot& a, const CourseSolver::Shot& b) {
    return std::memcmp(&a.from, &b.from, sizeof a.from) == 0 &&
           std::memcmp(&a.direction, &b.direction, sizeof a.direction) == 0 &&
           std::memcmp(&a.power, &b.power, sizeof a.power) == 0 &&
           std::memcmp(&a.spin, &b.spin, sizeof a.spin) == 0 && a.tick == b.tick;
}

void ExpectSamePlan(const CourseSolver::Result& a, const CourseSolver::Result& b) {
    EXPECT_EQ(a.sunk, b.sunk);
    EXPECT_EQ(a.strokes, b.strokes);
    EXPECT_EQ(a.trials, b.trials);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(std::memcmp(&a.closestMiss, &b.closestMiss, sizeof a.closestMiss), 0);
    for (auto line : {&CourseSolver::Result::shots, &CourseSolver::Result::bestLine}) {
        ASSERT_EQ((a.*line).size(), (b.*line).size());
        for (std::size_t i = 0; i < (a.*line).size(); ++i) {
            EXPECT_TRUE(SameBits((a.*line)[i], (b.*line)[i])) << "shot " << i + 1;
        }
    }
}

// The trials run on a pool of threads: one thread or fifteen give the same plan, bit for bit,
// a drop found or not, robust or not.
TEST(CourseSolver, OneThreadOrFifteenGiveTheSamePlan) {
    struct Case {
        const char* name;
        const Drawing& drawing;
        int maxStrokes;
        bool robust;
    };
    const Case cases[] = {
        {"dogleg", kDogleg, 10, false},
        {"dogleg, robust", kDogleg, 10, true},
        {"island, no drop", kIsland, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseSolver::Result plans[2];
        int threads[2] = {1, 15};
        for (int i = 0; i < 2; ++i) {
            CourseSolver::Options options;
            options.maxTrials = 1500;
            options.robust = c.robust;
            options.threads = threads[i];
            CourseSolver solver(CourseOf(c.drawing), options);
            plans[i] = solver.Solve(2, c.maxStrokes);
        }
        EXPECT_GT(plans[0].trials, 100);
        ExpectSamePlan(plans[0], plans[1]);
    }
}

// Which trials ran before, and on which thread's world, never shows in an outcome: shots on
// shipped holes with boost arrows, posts and banks, played in one order on one solver and in
// the other order on another, end bit for bit the same.
TEST(CourseSolver, AShotEndsTheSameWhateverWasPlayedBefore) {
    struct Case {
        const char* course;
        int hole;
    };
    for (Case c : {Case{"Cloudbreak Links", 15}, Case{"Pebble Lagoon", 4}}) {
        SCOPED_TRACE(c.course);
        CourseReadResult read =
            CourseReader::ReadFile(std::filesystem::path(DISCFALL_SOURCE_DIR) / "courses" /
                                   (std::string(c.course) + ".xml"));
        ASSERT_TRUE(read.ok()) << read.error;
        const CourseHole& hole = (*read.course->holes)[static_cast<std::size_t>(c.hole - 1)];
        std::vector<CourseSolver::Shot> shots;
        for (int i = 0; i < 24; ++i) {
            float rad = static_cast<float>(i) * 0.2618f + 0.1f;
            shots.push_back({hole.ballStartPosition.xy(),
                             {std::cos(rad), std::sin(rad)},
                             6.0f + static_cast<float>((i * 7) % 24)});
        }
        CourseSolver forward(*read.course);
        CourseSolver backward(*read.course);
        std::vector<CourseSolver::Outcome> ahead;
        for (const CourseSolver::Shot& shot : shots) {
            ahead.push_back(forward.Play(c.hole, shot));
        }
        for (std::size_t i = shots.size(); i-- > 0;) {
            CourseSolver::Outcome o = backward.Play(c.hole, shots[i]);
            const CourseSolver::Outcome& a = ahead[i];
            EXPECT_TRUE(o.sunk == a.sunk && o.water == a.water && o.frames == a.frames &&
                        std::memcmp(&o.rest, &a.rest, sizeof o.rest) == 0 &&
                        std::memcmp(&o.restSpin, &a.restSpin, sizeof o.restSpin) == 0)
                << "shot " << i << ": (" << a.rest.x << ", " << a.rest.y << ") then (" << o.rest.x
                << ", " << o.rest.y << ")";
        }
    }
}

// A raised stop flag ends the search before its next shot; lowered, the same solver searches
// in full again.
TEST(CourseSolver, TheStopFlagEndsTheSearch) {
    std::atomic<bool> stop{true};
    CourseSolver::Options options;
    options.cancel = &stop;
    CourseSolver solver(CourseOf(kStraight), options);
    CourseSolver::Result stopped = solver.Solve(2);
    EXPECT_FALSE(stopped.sunk);
    EXPECT_EQ(stopped.trials, 0);
    EXPECT_TRUE(stopped.bestLine.empty());
    // A shot under way stops too: a think cancelled on quitting waits for no roll.
    CourseSolver::Outcome cut = solver.Play(2, {{15.0f, -4.5f}, {0.0f, 1.0f}, 20.0f});
    EXPECT_FALSE(cut.sunk);
    EXPECT_EQ(cut.frames, 1);
    stop = false;
    EXPECT_GT(solver.Play(2, {{15.0f, -4.5f}, {0.0f, 1.0f}, 20.0f}).frames, 10);
    EXPECT_TRUE(solver.Solve(2).sunk);
    solver.SetCancel(nullptr);
    stop = true;
    EXPECT_TRUE(solver.Solve(2).sunk) << "no flag, no stop";
}

// A cup or ball far off the grid, or at no number at all, ends every walk over the map within
// the grid's size (a cup at 1e38 once made a line's walk go on for ever) and gives the solver
// nothing to plan.
TEST(HoleMap, PointsFarOffOrNotANumberAreBoundedByTheGrid) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Course course = CourseOf(kStraight);
    const CourseHole& hole = (*course.holes)[1];
    const Vector2 tee = hole.ballStartPosition.xy();
    const Vector2 points[] = {{1e38f, 0},    {-1e38f, 1e38f}, {0, -3e38f}, {kInf, 0},
                              {-kInf, kInf}, {kNaN, 0},       {15, kNaN}};
    for (Vector2 far : points) {
        SCOPED_TRACE(testing::Message() << far.x << ", " << far.y);
        HoleMap map(HoleLayout::From(hole, 2), far);
        EXPECT_FALSE(map.Clear(tee, far, 0.1f));
        EXPECT_FALSE(map.Clear(far, tee, 0.1f));
        EXPECT_FALSE(map.Reachable(tee));
        EXPECT_FALSE(map.Reachable(far));
        EXPECT_GE(map.SpeedLost(tee, far), 0.0f);
        EXPECT_EQ(map.Way(far).size(), 0u);
        EXPECT_FALSE(HoleGrid::CellAt(2, far));

        Course moved = course;
        (*moved.holes)[1].holePosition = {far.x, far.y, 0.0f};
        CourseSolver cupGone(moved);
        EXPECT_FALSE(cupGone.Solve(2).sunk);
        moved = course;
        (*moved.holes)[1].ballStartPosition = {far.x, far.y, 0.0f};
        CourseSolver teeGone(moved);
        CourseSolver::Result result = teeGone.Solve(2);
        EXPECT_FALSE(result.sunk);
        EXPECT_EQ(result.trials, 0);
    }
    EXPECT_EQ(HoleGrid::HoleAt(kNaN), 1);
    EXPECT_EQ(HoleGrid::HoleAt(-kInf), 1);
    EXPECT_GE(HoleGrid::HoleAt(kInf), 19);
    EXPECT_EQ(HoleGrid::HoleAt(15.0f), 2);
}

}  // namespace
}  // namespace df
