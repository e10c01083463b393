/*
 * Drives a course editor through simulated clicks, touches, keys and text entry, then checks both
 * what it shows and what lands on disk. The tests lean on the inherited fixture to boot a scene,
 * find controls and step frames, and on two local helpers to plant course files and read tiles out
 * of saved ones. A typical path opens a course, edits cells, markers or pars, saves it, reads the
 * file back and compares. Boot replaces the running editor with a fresh one, so loops that try
 * several variants call it between rounds, and references into the editor have to be taken after
 * it. Cells are given as column and row, holes count from 1, and the vectors behind them count
 * from 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "assets/SoundBank.h"
#include "course/CourseTestSupport.h"
#include "course/CourseWriter.h"
#include "course/FinishedHoles.h"
#include "course/ObstacleMotion.h"
#include "editor/EditorFixture.h"
#include "editor/MovingPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/UiKit.h"

namespace df {
namespace {

using course_test::ReadBytes;
using course_test::WriteBytes;
using Cell = HoleGrid::Cell;

// Put and SavedTile translate between the tests' terms, a file name or a hole number with a cell,
// and the stored form. Plain supplies a course whose contents can be worked out from its
// arguments, so expected values need no separate table.
class CourseCreatorTest : public test::EditorFixture {
  protected:
    // A course file in the folder, written as the editor writes them.
    void Put(const std::string& file, const Course& course) {
        // WriteFile returns something that tests true on failure, hence ASSERT_FALSE. A fatal
        // assertion inside a helper leaves the helper and not the calling test, so after a failed
        // write the test carries on without its file.
        ASSERT_FALSE(CourseWriter::WriteFile(course, FileOf(file)));
    }
    // Builds a course with all 99 cells of each hole painted and turned, a tee at {4, 8}, a cup at
    // {4, 2} and a par. With holes at 0 the list exists but is empty. Counts above 18 are accepted
    // here, which the test of courses that do not fit relies on.
    static Course Plain(const std::string& name, int holes) {
        Course course;
        course.courseName = name;
        course.holes.emplace();
        for (int n = 1; n <= holes; ++n) {
            CourseHole hole;
            hole.tiles.emplace();
            for (int j = 0; j < HoleGrid::kCells; ++j) {
                Tile tile;
                // The modulo keeps names within Course_1 to Course_24, and adding the hole number
                // shifts the pattern from hole to hole. On hole 1, cell 0 gives 1 + 1 % 24, so
                // Course_2, and cell 23 gives 1 + 24 % 24, so Course_1.
                tile.spriteName = "Course_" + std::to_string(1 + (j + n) % 24);
                tile.position = HoleGrid::CellCentre(n, HoleGrid::CellOf(j));
                // Cells cycle through 0, 90, 180 and 270, so a save that lost or mixed up
                // rotations would differ from its source.
                tile.rotation = 90 * (j % 4);
                hole.tiles->push_back(tile);
            }
            hole.ballStartPosition = HoleGrid::CellCentre(n, {4, 8});
            hole.holePosition = HoleGrid::CellCentre(n, {4, 2});
            // Hole 1 gets par 2 and hole 18 gets par 19, which stays inside the 1 to 20 the editor
            // takes and makes neighbouring holes tell apart.
            hole.par = n + 1;
            course.holes->push_back(hole);
        }
        return course;
    }
    // Turns a 1-based hole and a cell into the two vector indexes, so hole 1 reads element 0.
    // Nothing is checked: the course must have its hole list, that hole and its tile list. The
    // result refers into the course passed in, so a temporary course is good for the same full
    // expression and no longer; keep a named course to hold on to the tile.
    const Tile& SavedTile(const Course& course, int hole, Cell cell) {
        return (*(*course.holes)[static_cast<std::size_t>(hole - 1)]
                     .tiles)[static_cast<std::size_t>(HoleGrid::IndexOf(cell))];
    }
};

// A save killed part-way left its hidden file beside the course: the editor's next start
// removes it once it is a minute old, and leaves the course and a younger one alone.
TEST_F(CourseCreatorTest, StartingRemovesWhatAKilledSaveLeft) {
    Put("Meadow", Plain("Meadow", 1));
    // Two minutes puts the leftover clearly past the one-minute limit, with room for a slow run,
    // while the second file keeps the time of its creation.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    const std::filesystem::path left = folder() / ".Meadow.xml.tmp-31337-4";
    const std::filesystem::path young = folder() / ".Meadow.xml.tmp-31337-5";
    std::ofstream(left) << "<Course><holes>";
    std::ofstream(young) << "<Course>";
    // The stream above was a temporary, closed at the end of its statement. Setting the time has
    // to follow that, since a later write would make the file young again.
    std::filesystem::last_write_time(left, old);
    // The fixture's editor was already running when the files were made, so a new start is needed
    // to trigger the clean-up.
    Boot();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(FileOf("Meadow")));
    // The count of 1 also shows that the younger file was not reported as removed.
    EXPECT_TRUE(engine().log().Contains("Removed 1 file(s) left by an interrupted save"));
}

TEST_F(CourseCreatorTest, TheHoleCountOptionSetsTheHolesAndShowsTheirButtons) {
    for (int option : {0, 1}) {
        Boot();
        // Option 0 gives 9 * 1 = 9 holes and option 1 gives 9 * 2 = 18.
        int holes = 9 * (option + 1);
        Create(option);
        CourseCreator& e = editor();
        EXPECT_EQ(e.holeCount, holes);
        EXPECT_EQ(e.pars.size(), static_cast<std::size_t>(holes));
        ASSERT_TRUE(e.course.holes);
        EXPECT_EQ(e.course.holes->size(), static_cast<std::size_t>(holes));
        EXPECT_EQ(e.curHoleText->text, "Hole: 1/" + std::to_string(holes));
        // The buttons exist for the largest course, and the hole count decides which are switched
        // on. With 9 holes, indexes 0 to 8 are active and 9 onwards are not.
        for (std::size_t i = 0; i < e.holeButtons.size(); ++i) {
            EXPECT_EQ(e.holeButtons[i]->gameObject()->activeSelf(), static_cast<int>(i) < holes)
                << "hole button " << i + 1;
        }
        EXPECT_TRUE(e.canEditTiles);
        EXPECT_FALSE(e.newCourseMenu->activeSelf());
    }
}

TEST_F(CourseCreatorTest, HoleButtonsMoveTheHolderToBringTheirHoleToTheOrigin) {
    Create(1);
    TapHole(12);
    EXPECT_EQ(editor().curHole, 12);
    EXPECT_EQ(editor().curHoleText->text, "Hole: 12/18");
    // Holes lie side by side along x, and the shared parent slides left to bring the chosen one to
    // the origin. Hole 12 is 11 places along, and 165 / 11 makes each place 15 units wide.
    EXPECT_EQ(editor().courseHolesParent->transform().position(), Vector3(-165.0f, 0.0f, 0.0f));
    EXPECT_TRUE(editor().courseHoles[11]->activeInHierarchy());
    EXPECT_FALSE(editor().courseHoles[0]->activeInHierarchy()) << "only the hole being edited";
    // A click paints the twelfth hole's cell.
    Paint(2, {3, 3});
    // The same cell is read on both holes because they take turns at the same place on screen. A
    // click that went to the wrong grid would show up on hole 1.
    EXPECT_EQ(PictureOn(12, {3, 3}), "Course_2");
    EXPECT_EQ(PictureOn(1, {3, 3}), "");
}

TEST_F(CourseCreatorTest, PaintingBeforeAnyPictureClearsTheCellWithTheCurrentRotation) {
    Create();
    // The picture is set straight on the renderer because painting it through the palette would
    // choose a tile, and this test needs the state in which none has been chosen.
    CellOf(1, {2, 5})->GetComponent<SpriteRenderer>()->sprite = "Course_9";
    Key("R");
    Click({2, 5});
    EXPECT_EQ(PictureOn(1, {2, 5}), "");
    // One turn from 0 wraps to 270. The click writes the rotation along with the empty picture, so
    // an empty cell still carries an angle, and the save below keeps it.
    EXPECT_EQ(AngleOn(1, {2, 5}), 270.0f);
    Save("Blank");
    Course saved = SavedCourse("Blank");
    const Tile& tile = SavedTile(saved, 1, {2, 5});
    EXPECT_EQ(tile.spriteName, "");
    EXPECT_EQ(tile.rotation, 270);
}

// The secondary mouse button, and on a touch screen the eraser tool under a finger.
TEST_F(CourseCreatorTest, ErasingARotatedCellKeepsItsAngle) {
    for (bool touch : {false, true}) {
        Boot();
        SCOPED_TRACE(touch ? "eraser tool by touch" : "secondary button");
        Create();
        // Three turns go 0, 270, 180, 90. Ending on an angle other than 0 matters, because erasing
        // that reset the angle could not be told apart at 0.
        Key("R");
        Key("R");
        Key("R");
        Paint(6, {1, 1});
        Paint(6, {2, 1});
        ASSERT_EQ(PictureOn(1, {1, 1}), "Course_6");
        ASSERT_EQ(AngleOn(1, {1, 1}), 90.0f);
        if (touch) {
            // A finger has no second button, so on touch the erasing is a mode: the tool is
            // switched on first and the ordinary touch stroke then clears cells.
            Tap(Control("Eraser"));
            ASSERT_TRUE(editor().erasing());
            Push(InputEvent::Kind::TouchBegin, ScreenOf({1, 1}));
            Step();
            InputEvent move;
            move.kind = InputEvent::Kind::TouchMove;
            move.position = ScreenOf({2, 1});
            engine().input().Push(move);
            Step();
            Push(InputEvent::Kind::TouchEnd, ScreenOf({2, 1}));
            Step();
        } else {
            // The pointer is moved onto the first cell before the button goes down, then dragged
            // to the second with the button held, so both branches make one stroke over the same
            // two cells.
            Push(InputEvent::Kind::PointerMove, ScreenOf({1, 1}));
            Push(InputEvent::Kind::SecondaryDown, ScreenOf({1, 1}));
            Step();
            Push(InputEvent::Kind::PointerMove, ScreenOf({2, 1}));
            Step();
            Push(InputEvent::Kind::SecondaryUp, ScreenOf({2, 1}));
            Step();
        }
        for (Cell cell : {Cell{1, 1}, Cell{2, 1}}) {
            EXPECT_EQ(PictureOn(1, cell), "");
            EXPECT_EQ(AngleOn(1, cell), 90.0f);
        }
        Save("Erased");
        Course saved = SavedCourse("Erased");
        const Tile& tile = SavedTile(saved, 1, {1, 1});
        // The file stores an erased cell as an empty name with its rotation intact, the same form
        // an unpainted cell has.
        EXPECT_EQ(tile.spriteName, "");
        EXPECT_EQ(tile.rotation, 90);
        // The whole stroke comes back in one undo.
        Tap(Control("Undo"));
        EXPECT_EQ(PictureOn(1, {1, 1}), "Course_6");
        EXPECT_EQ(PictureOn(1, {2, 1}), "Course_6");
    }
}

TEST_F(CourseCreatorTest, FourTurnsBringThePreviewBackToItsFirstAngle) {
    for (bool control : {false, true}) {
        Boot();
        Create();
        std::vector<int> seen;
        for (int press = 0; press < 4; ++press) {
            if (control) {
                Tap(Control("Rotate"));
            } else {
                Key("R");
            }
            // The stored rotation and the preview's real angle are compared after each turn, so
            // the two cannot drift apart unnoticed, whether the key or the button made the turn.
            seen.push_back(editor().tileRotation);
            EXPECT_EQ(editor().previewTile->transform().localEulerAngles().z,
                      static_cast<float>(editor().tileRotation));
        }
        EXPECT_EQ(seen, (std::vector<int>{270, 180, 90, 0})) << (control ? "TURN" : "R");
    }
}

// The cells' angles count counter-clockwise; the button counts the way it turns, clockwise.
TEST_F(CourseCreatorTest, TheTurnButtonShowsTheClockwiseTurn) {
    Create();
    Text* caption = editor().rotateButton->gameObject()->GetComponentInChildren<Text>(true);
    std::vector<std::string> seen;
    for (int press = 0; press < 4; ++press) {
        Tap(Control("Rotate"));
        seen.push_back(caption->text);
    }
    // The caption is the stored angle seen from the other direction, 360 minus it. The first press
    // stores 270 and shows 90°, the third stores 90 and shows 270°, and the fourth is back at 0
    // and shows 0°.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"TURN\n90°", "TURN\n180°", "TURN\n270°", "TURN\n0°"}));
}

TEST_F(CourseCreatorTest, ThePreviewShowsOnlyOnTheCellUnderThePointerAndUnlikePaint) {
    Create();
    PickTile(3);
    Push(InputEvent::Kind::PointerMove, ScreenOf({2, 6}));
    Step();
    GameObject* preview = editor().previewTile;
    ASSERT_TRUE(preview->activeSelf());
    EXPECT_EQ(preview->transform().position(), CellOf(1, {2, 6})->transform().position());
    auto* picture = preview->GetComponent<SpriteRenderer>();
    EXPECT_EQ(picture->sprite, "Course_3");
    EXPECT_LT(picture->color.a, 0.75f) << "translucent, never a painted tile";
    EXPECT_NE(preview->transform().Find("Frame"), nullptr);

    // Three places that hold no cell for different reasons: two are covered by controls, and one
    // is open screen to the side of the grid.
    struct Off {
        const char* where;
        Vector2 at;
    };
    Vector2 screen = engine().screenSize();
    const Off offs[] = {
        {"over the top bar", {screen.x / 2, 40}},
        {"over the palette", TileButton(3)->screenRect().center()},
        {"beside the grid", {2, screen.y / 2}},
    };
    for (const Off& off : offs) {
        // Each round first goes back to a cell and confirms the preview is on. Without that, a
        // preview hidden by the previous round would let the later checks pass by themselves.
        Push(InputEvent::Kind::PointerMove, ScreenOf({2, 6}));
        Step();
        ASSERT_TRUE(preview->activeSelf()) << off.where;
        Push(InputEvent::Kind::PointerMove, off.at);
        Step();
        EXPECT_FALSE(preview->activeSelf()) << off.where;
    }
    Tap(Control("PlaceBall"));
    Push(InputEvent::Kind::PointerMove, ScreenOf({2, 6}));
    Step();
    EXPECT_FALSE(preview->activeSelf()) << "a placement shows no tile";
}

// A drag paints every cell on its way, however far the pointer jumps between frames, and
// comes back with one undo; a finger lifted from the grid leaves no preview behind it.
TEST_F(CourseCreatorTest, ADragPaintsEveryCellItCrossesAsOneStepByFingerOrMouse) {
    using Kind = InputEvent::Kind;
    struct Way {
        const char* by;
        Kind down, move, up;
    };
    // The two rows differ just in event kinds, so finger and mouse run the same path and have to
    // paint the same cells.
    const Way ways[] = {{"finger", Kind::TouchBegin, Kind::TouchMove, Kind::TouchEnd},
                        {"mouse", Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.by);
        Create();
        PickTile(2);
        // Along row 5 in one jump of six cells, then down column 7 in one more.
        Push(way.down, ScreenOf({1, 5}));
        Step();
        Push(way.move, ScreenOf({7, 5}));
        Step();
        Push(way.move, ScreenOf({7, 8}));
        Step();
        Push(way.up, ScreenOf({7, 8}));
        Step();
        for (int c = 1; c <= 7; ++c) {
            EXPECT_EQ(PictureOn(1, {c, 5}), "Course_2") << c;
        }
        for (int r = 6; r <= 8; ++r) {
            EXPECT_EQ(PictureOn(1, {7, r}), "Course_2") << r;
        }
        // These cells border the path. {0, 5} lies before its start, {8, 5} beyond the corner, {7,
        // 9} past the end and {7, 4} above the turn. {6, 6} sits inside the corner and would be
        // caught if the stroke cut across and did not follow the pointer's two legs.
        for (Cell off : {Cell{0, 5}, Cell{8, 5}, Cell{6, 6}, Cell{7, 4}, Cell{7, 9}}) {
            EXPECT_EQ(PictureOn(1, off), "") << off.column << "," << off.row;
        }
        // After a release the mouse still points at its cell, so the preview stays. A lifted
        // finger points nowhere, so it goes.
        bool lifted = way.up == Kind::TouchEnd;
        EXPECT_EQ(editor().previewTile->activeSelf(), !lifted);
        Tap(Control("Undo"));
        for (int c = 1; c <= 7; ++c) {
            EXPECT_EQ(PictureOn(1, {c, 5}), "") << "one undo takes back the drag, " << c;
        }
        // The drag was sent as two separate moves, yet after one undo the history is empty, so
        // both belong to a single step.
        EXPECT_FALSE(editor().history().CanUndo());
        Boot();
    }
}

// Painted windmills turn and gates slide in the grid as play moves them at the same frame of
// the clock; a cell painted over with plain ground loses its part.
TEST_F(CourseCreatorTest, PaintedObstaclesMoveInTheGridAsInPlay) {
    Create();
    // A quarter turn sets the rotation to 270 for both obstacles. This matters below: it separates
    // a part's local angle from its angle in the world, and swaps the axis the gate slides along.
    Tap(Control("Rotate"));
    Paint(25, {2, 4});
    Paint(26, {6, 4});
    // Finds the moving child of a cell and reports an inactive one as null, so the checks hold
    // both when a part is missing and when it is merely switched off. It looks the child up afresh
    // on each call, because painting may change it.
    auto part = [&](Cell cell) {
        Transform* child = CellOf(1, cell)->transform().Find(MovingPart::kObjectName);
        return child && child->gameObject()->activeSelf() ? child : nullptr;
    };
    ASSERT_NE(part({2, 4}), nullptr);
    ASSERT_NE(part({6, 4}), nullptr);
    // The steps add up, so the parts are examined 1, 38 and 128 frames after painting, at
    // different points of their motion.
    for (int frames : {1, 37, 90}) {
        Step(frames);
        // The counter has already moved on when Step returns, so the frame the parts were placed
        // for is one less than it reads.
        int frame = static_cast<int>(engine().time().frameCount()) - 1;
        Transform* blades = part({2, 4});
        // The blades are a child of the turned cell, so their world angle is the local angle plus
        // the cell's. Play's angle has to match the sum: with the cell at 270 and an expected 300,
        // the local angle would be 30.
        float world = blades->localEulerAngles().z + AngleOn(1, {2, 4});
        float expected = ObstacleMotion::WindmillDegrees(frame);
        // The remainder folds the difference into -180 to 180, so angles a full turn apart count
        // as equal. A sum of 370 against an expected 10 differs by 360, which folds to 0.
        EXPECT_NEAR(std::remainder(world - expected, 360.0f), 0.0f, 0.01f) << frame;
        Vector3 bar = part({6, 4})->position() - CellOf(1, {6, 4})->transform().position();
        // GateOffset is measured in cells, so it is scaled by the cell size to compare with
        // positions in the grid.
        float along = ObstacleMotion::GateOffset(frame) * HoleGrid::kCellSize;
        // Turned a quarter clockwise, the tile's width runs down the screen.
        EXPECT_NEAR(bar.x, 0.0f, 1e-3f) << frame;
        // The size of the shift is compared and not its sign, so this check leaves open which way
        // along the tile the gate goes first.
        EXPECT_NEAR(std::abs(bar.y), std::abs(along), 1e-3f) << frame;
    }
    Paint(1, {2, 4});
    EXPECT_EQ(part({2, 4}), nullptr);
    Tap(Control("Undo"));
    EXPECT_NE(part({2, 4}), nullptr) << "undo brings the windmill back";
    PickTile(27);
    Push(InputEvent::Kind::PointerMove, ScreenOf({4, 7}));
    Step();
    Transform* preview = editor().previewTile->transform().Find(MovingPart::kObjectName);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->gameObject()->activeSelf()) << "the preview shows the bumper's post";
}

TEST_F(CourseCreatorTest, TheStatusLineSaysWhatAPendingPlacementWaitsFor) {
    Create();
    Tap(Control("PlaceBall"));
    EXPECT_EQ(Status(), "Tap a cell for the tee of hole 1.");
    Click({4, 7});
    EXPECT_EQ(Status(), "Tee placed on hole 1.");
    // The second placement is made on another hole to show that the hint names the hole being
    // edited at that moment, not the one from the first placement.
    TapHole(4);
    Tap(Control("PlaceHole"));
    EXPECT_EQ(Status(), "Tap a cell for the cup of hole 4.");
    Key("Escape");
    EXPECT_FALSE(editor().placingHole);
    EXPECT_EQ(Status(), "") << "stepping out of the placement drops its hint";
}

TEST_F(CourseCreatorTest, APendingPlacementPutsTheMarkerOnTheCellCentreWithoutPainting) {
    struct Case {
        const char* control;
        bool tee;
    };
    for (const Case& c : {Case{"PlaceBall", true}, Case{"PlaceHole", false}}) {
        Boot();
        SCOPED_TRACE(c.control);
        Create();
        // With a picture chosen, a click that painted by mistake would leave Course_3 on the cell.
        // Without it, the empty cell found later would prove nothing.
        PickTile(3);
        Tap(Control(c.control));
        // This is a reference, so later checks read the flag as it then stands. It is bound after
        // Boot and again in each round, because it points into the current editor.
        bool& pending = c.tee ? editor().placingBall : editor().placingHole;
        ASSERT_TRUE(pending);
        // The marker's place is kept to show that the presses that miss the grid move nothing as
        // well as leaving the placement pending.
        Vector3 before = c.tee ? TeeOf(1) : CupOf(1);
        // Beside the grid, and on the status line: no cell there, so the placement waits.
        TapAt({4.0f, ScreenOf({0, 5}).y});
        TapAt(editor().statusText->screenRect().center());
        EXPECT_TRUE(pending);
        EXPECT_EQ(c.tee ? TeeOf(1) : CupOf(1), before);
        // Slightly off the cell's centre: the marker still lands on the centre.
        Vector2 at = ScreenOf({2, 3});
        TapAt({at.x + 9.0f, at.y - 7.0f});
        EXPECT_FALSE(pending);
        Vector3 placed = c.tee ? TeeOf(1) : CupOf(1);
        EXPECT_TRUE((placed - HoleGrid::CellCentre(1, {2, 3})).Magnitude() < 1e-4f);
        EXPECT_EQ(PictureOn(1, {2, 3}), "") << "the placing click does not paint";
        // The next click paints again.
        Click({2, 3});
        EXPECT_EQ(PictureOn(1, {2, 3}), "Course_3");
    }
}

TEST_F(CourseCreatorTest, AnEighteenHoleSaveHoldsEveryCellAndEmptyNamesForUnpaintedHoles) {
    Create(1);
    Paint(11, {0, 0});
    Key("R");
    Paint(12, {8, 10});
    TapHole(5);
    // No turn is made after the change of hole, so the 270 found on this tile in the file shows
    // that the rotation carries over from hole to hole.
    Paint(20, {4, 5});
    Save("Long");
    Course saved = SavedCourse("Long");
    EXPECT_EQ(saved.courseName, "Long");
    EXPECT_EQ(saved.courseDifficulty, 0);
    ASSERT_EQ(saved.holes->size(), 18u);
    for (std::size_t h = 0; h < 18; ++h) {
        const CourseHole& hole = (*saved.holes)[h];
        // The grid is 9 columns by 11 rows, 99 cells, and an unpainted hole is written out in full
        // as well.
        ASSERT_EQ(hole.tiles->size(), 99u) << "hole " << h + 1;
        int painted = 0;
        for (int j = 0; j < HoleGrid::kCells; ++j) {
            const Tile& tile = (*hole.tiles)[static_cast<std::size_t>(j)];
            // An unpainted cell has a name that is present and empty. A missing name would be a
            // different thing in the file, so presence is asserted before the text is read.
            ASSERT_TRUE(tile.spriteName.has_value());
            painted += tile.spriteName->empty() ? 0 : 1;
            EXPECT_EQ(tile.position,
                      HoleGrid::CellCentre(static_cast<int>(h) + 1, HoleGrid::CellOf(j)));
        }
        // Hole 1 has two painted cells, hole 5, at index 4, has one, and the remaining holes have
        // none.
        EXPECT_EQ(painted, h == 0 ? 2 : h == 4 ? 1 : 0) << "hole " << h + 1;
        // {4, 9} is where a new hole's tee stands until it is placed, stored at the position of
        // its own hole and not at the origin.
        EXPECT_EQ(hole.ballStartPosition, HoleGrid::CellCentre(static_cast<int>(h) + 1, {4, 9}));
    }
    EXPECT_EQ(SavedTile(saved, 1, {0, 0}).spriteName, "Course_11");
    EXPECT_EQ(SavedTile(saved, 1, {8, 10}).rotation, 270);
    EXPECT_EQ(SavedTile(saved, 5, {4, 5}).spriteName, "Course_20");
    EXPECT_EQ(SavedTile(saved, 5, {4, 5}).rotation, 270);
    EXPECT_TRUE(engine().log().Contains("Saved course as Long.xml"));
}

TEST_F(CourseCreatorTest, ALoadedNineHoleCourseSavesNineHoles) {
    // An 18-hole course is opened and saved first, so that holes 10 to 18 are left over in the
    // session. Loading nine must drop them, or the save below would write too many.
    Create(1);
    Save("Big");
    Put("Nine", Plain("Nine", 9));
    Load("Nine");
    EXPECT_EQ(editor().holeCount, 9);
    // Index 9 is the button of hole 10, the first one past the end of the loaded course.
    EXPECT_FALSE(editor().holeButtons[9]->gameObject()->activeSelf());
    Tap(Control("Save"));
    Course saved = SavedCourse("Nine");
    EXPECT_EQ(saved.holes->size(), 9u);
    EXPECT_EQ(engine().log().Count("Saved course as Nine.xml"), 1u);
}

// Another program removes or rewrites the file of the course open in the editor: the session
// goes on, and the next save writes the course as the author sees it, whole.
TEST_F(CourseCreatorTest, TheOpenCourseSavesWholeWhateverBecameOfItsFile) {
    // The three ways leave no file, a file that cannot be parsed, and a well-formed course that is
    // someone else's. The last is the subtle one: with 18 holes and another name, anything taken
    // from disk at save time would show.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"removed", [this] { std::filesystem::remove(FileOf("Nine")); }},
        {"cut short", [this] { WriteBytes(FileOf("Nine"), "<Course><holes><CourseHole>"); }},
        {"another course", [this] { Put("Nine", Plain("Other", 18)); }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        Boot();
        Put("Nine", Plain("Nine", 9));
        Load("Nine");
        Paint(4, {4, 4});
        spoil();
        // One cell is painted before the file is spoiled and one after, so the save has to hold
        // edits from both sides of the change.
        Paint(5, {3, 3});
        Tap(Control("Save"));
        Course saved = SavedCourse("Nine");
        ASSERT_TRUE(saved.holes.has_value());
        EXPECT_EQ(saved.holes->size(), 9u);
        EXPECT_EQ(SavedTile(saved, 1, {4, 4}).spriteName, "Course_4");
        EXPECT_EQ(SavedTile(saved, 1, {3, 3}).spriteName, "Course_5");
        EXPECT_EQ(saved.courseName, "Nine");
    }
}

TEST_F(CourseCreatorTest, ARefusedNameWritesNothingChangesNothingAndSaysWhy) {
    Create();
    Paint(1, {4, 4});
    // In turn: a path that leaves the folder, no name at all, a character refused in names, a
    // leading dot, and 41 letters, which is too long.
    const std::string names[] = {"../x", "", "a:b", ".secret", std::string(41, 'n')};
    for (const std::string& name : names) {
        Save(name);
        EXPECT_NE(Status().find("Not saved: "), std::string::npos) << name << ": " << Status();
        // The refused name must not stick to the open course either, so its name stays unset, as
        // it was after creation.
        EXPECT_FALSE(editor().course.courseName.has_value()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
    // The folder check above cannot see a file written one level up, which is where ../x would
    // lead, so that place is checked by itself.
    EXPECT_FALSE(std::filesystem::exists(folder().parent_path() / "x.xml"));
    EXPECT_FALSE(engine().log().Contains("Saved course as ../x.xml"));
    EXPECT_TRUE(editor().unsaved());

    // Spaces at the ends are dropped and the one inside is kept. The file name, the text box and
    // the name stored in the course all have to agree on the trimmed form.
    Save("  Spaced out  ");
    EXPECT_TRUE(std::filesystem::exists(FileOf("Spaced out")));
    EXPECT_EQ(editor().courseNameInput->text(), "Spaced out");
    EXPECT_EQ(SavedCourse("Spaced out").courseName, "Spaced out");
}

TEST_F(CourseCreatorTest, SavingOverAnotherCourseAsksForASecondPress) {
    Put("Meadow", Plain("Meadow", 9));
    std::string before = ReadBytes(FileOf("Meadow"));
    Create();
    Paint(5, {0, 0});
    Save("Meadow");
    EXPECT_EQ(ReadBytes(FileOf("Meadow")), before) << "the first press only asks";
    EXPECT_NE(Status().find("Press SAVE again"), std::string::npos) << Status();
    EXPECT_FALSE(engine().log().Contains("Saved course as Meadow.xml"));
    // Another name in between asks again.
    TypeName("Meadow2");
    Save("Meadow");
    EXPECT_EQ(ReadBytes(FileOf("Meadow")), before);
    Tap(Control("Save"));
    EXPECT_NE(ReadBytes(FileOf("Meadow")), before);
    EXPECT_TRUE(engine().log().Contains("Saved course as Meadow.xml"));
    // Now it is this session's file: saving again needs one press.
    Paint(5, {1, 0});
    Tap(Control("Save"));
    EXPECT_EQ(SavedTile(SavedCourse("Meadow"), 1, {1, 0}).spriteName, "Course_5");

    // A loaded course saves over itself at once.
    Put("Pond", Plain("Pond", 9));
    Load("Pond");
    Paint(2, {3, 3});
    Tap(Control("Save"));
    EXPECT_EQ(SavedTile(SavedCourse("Pond"), 1, {3, 3}).spriteName, "Course_2");
}

TEST_F(CourseCreatorTest, AFailedWriteSaysSoLogsNothingAndLeavesTheFolderAsItWas) {
    // A folder in the file's place: nothing can be renamed over it.
    std::filesystem::create_directories(FileOf("Blocked"));
    WriteBytes(FileOf("Blocked") / "inside.txt", "kept");
    Create();
    Save("Blocked");
    // A first press can end in the question about an existing name, so a second one makes sure
    // that a write is really tried.
    Tap(Control("Save"));
    EXPECT_NE(Status().find("Not saved: "), std::string::npos) << Status();
    EXPECT_FALSE(engine().log().Contains("Saved course as Blocked.xml"));
    EXPECT_EQ(ReadBytes(FileOf("Blocked") / "inside.txt"), "kept");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder())) {
        ++entries;
    }
    // The one entry is the blocking folder itself. A temporary file left beside it after the
    // failed rename would make two.
    EXPECT_EQ(entries, 1) << "no half-written file is left behind";
}

TEST_F(CourseCreatorTest, SavingParAndHoleChoiceDoNothingBeforeACourseIsOpen) {
    // The editor's methods are called directly, with the start menu still open, so their own guard
    // is tested and not just the menu lying in front of the controls.
    CourseCreator& e = editor();
    std::string holeText = e.curHoleText->text;
    e.courseNameInput->SetText("Early");
    e.SaveCourse();
    e.parInput->SetText("4");
    e.SetHolePar();
    e.SetCourseHole(3);
    EXPECT_FALSE(std::filesystem::exists(FileOf("Early")));
    EXPECT_FALSE(engine().log().Contains("Saved course as Early.xml"));
    EXPECT_TRUE(e.pars.empty());
    EXPECT_EQ(e.curHoleText->text, holeText);
    EXPECT_EQ(e.courseHolesParent->transform().position(), Vector3(0, 0, 0));
    EXPECT_TRUE(e.newCourseMenu->activeSelf());
}

TEST_F(CourseCreatorTest, AParIsTakenFromOneToTwenty) {
    struct Case {
        const char* typed;
        int par;  // 0: refused, the par keeps its value
    };
    // Digits alone are taken, and a leading zero is harmless: 07 is 7. A sign, a space on either
    // side, a decimal point or an exponent is refused, as are 0 and 21 just outside the range.
    const Case cases[] = {{"1", 1},   {"20", 20}, {"7", 7},  {"07", 7},  {"0", 0},
                          {"21", 0},  {"-3", 0},  {"", 0},   {"999", 0}, {"1e9", 0},
                          {"3.5", 0}, {"abc", 0}, {" 3", 0}, {"+3", 0},  {"4 ", 0}};
    const std::string refusal = "A par is a whole number from 1 to 20.";
    Create();
    for (const Case& c : cases) {
        // Each case starts from a known par of 5. The box is filled without notifying, so this
        // preparation does not count as the author entering a par.
        editor().pars[0] = 5;
        editor().parInput->SetTextWithoutNotify("5");
        TypePar(c.typed);
        int expected = c.par == 0 ? 5 : c.par;
        EXPECT_EQ(editor().pars[0], expected) << "\"" << c.typed << "\"";
        EXPECT_EQ(editor().parInput->text(), std::to_string(expected)) << "\"" << c.typed << "\"";
        // Two truth values are compared, so the refusal has to appear for each refused entry and
        // be absent for each accepted one.
        EXPECT_EQ(Status() == refusal, c.par == 0) << "\"" << c.typed << "\": " << Status();
    }
    // The refusal goes once a good par stands, even the par the hole had.
    TypePar("abc");
    ASSERT_EQ(Status(), refusal);
    TypePar("5");
    EXPECT_EQ(Status(), "");
}

TEST_F(CourseCreatorTest, AParNeverSetShowsAnEmptyBoxWithItsPlaceholder) {
    Create();
    EXPECT_EQ(editor().parInput->text(), "");
    EXPECT_EQ(editor().parInput->placeholder, "par");
    // A par is set on hole 1 before changing holes, so a box that kept its old text would show 4
    // on hole 2.
    TypePar("4");
    TapHole(2);
    EXPECT_EQ(editor().parInput->text(), "") << "hole 2 has no par yet";
    TapHole(1);
    EXPECT_EQ(editor().parInput->text(), "4");
}

TEST_F(CourseCreatorTest, ACourseThatCannotBeReadOrDoesNotFitChangesNothing) {
    // One tile more than the 99 a grid has cells for. The course can still be written, so the
    // refusal has to come from checking its size on loading.
    auto big = [] {
        Course course = Plain("Huge", 1);
        (*course.holes)[0].tiles->resize(100);
        return course;
    };
    struct Case {
        const char* file;
        std::function<void()> spoil;
        const char* reason;
    };
    // The cases fail at different stages: opening the file, parsing it, its size in bytes, and
    // then the number of holes and of tiles in a course that reads well. The last field is a piece
    // of the message the author must see.
    const Case cases[] = {
        {"Gone", [this] { std::filesystem::remove(FileOf("Gone")); }, "cannot be read"},
        {"Broken", [this] { WriteBytes(FileOf("Broken"), "<Course><holes><CourseHole>"); },
         "Broken.xml"},
        {"Bloated",
         [this] {
             std::ofstream(FileOf("Bloated")) << std::string(CourseReader::kMaxFileBytes + 1, ' ');
         },
         "Bloated.xml"},
        {"Many", [this] { Put("Many", Plain("Many", 19)); }, "19 holes"},
        {"Huge", [this, big] { Put("Huge", big()); }, "100 tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Boot();
        Put(c.file, Plain(c.file, 1));  // listed good, spoiled before the press
        Create();
        // A painted cell, a typed name and nine holes are the state that has to survive. The name
        // is typed but not saved, so the course itself must still have none afterwards.
        Paint(4, {4, 4});
        TypeName("Mine");
        Tap(Control("Menu"));
        Tap(Control("Load"));
        c.spoil();
        // The button is found by its caption because its place in the list depends on the files in
        // the folder.
        for (Button* button : editor().loadCourseButtons) {
            if (button->gameObject()->GetComponentInChildren<Text>(true)->text == c.file) {
                Tap(button);
            }
        }
        EXPECT_NE(editor().loadMessageText->text.find(c.reason), std::string::npos)
            << editor().loadMessageText->text;
        // The list stays open with the reason on it, so the author can choose another course at
        // once.
        EXPECT_TRUE(editor().loadCourseMenu->activeSelf());
        EXPECT_EQ(editor().holeCount, 9);
        EXPECT_EQ(PictureOn(1, {4, 4}), "Course_4");
        EXPECT_EQ(editor().courseNameInput->text(), "Mine");
        EXPECT_FALSE(editor().course.courseName.has_value());
    }
}

// A tile name that names no tile is an empty cell in play; the editor loads it so, says on
// which holes, and a save writes the mended course.
TEST_F(CourseCreatorTest, TilesNamingNoTileLoadAsEmptyCellsWithAWarning) {
    // Three kinds of bad name go on holes 1, 3 and 4: a number below the tiles, one above them,
    // and a word. Hole 2 is left sound, so the warning has to skip it.
    Course odd = Plain("Odd", 4);
    (*(*odd.holes)[0].tiles)[HoleGrid::IndexOf({4, 4})].spriteName = "Course_0";
    (*(*odd.holes)[2].tiles)[HoleGrid::IndexOf({1, 1})].spriteName = "Course_99";
    (*(*odd.holes)[3].tiles)[HoleGrid::IndexOf({2, 2})].spriteName = "Grass";
    Put("Odd", odd);
    Load("Odd");
    ASSERT_FALSE(editor().loadCourseMenu->activeSelf()) << editor().loadMessageText->text;
    EXPECT_EQ(editor().holeCount, 4);
    EXPECT_EQ(PictureOn(1, {4, 4}), "");
    EXPECT_EQ(PictureOn(3, {1, 1}), "");
    EXPECT_EQ(PictureOn(4, {2, 2}), "");
    // A good cell next to a mended one keeps its picture, which shows that the mending works by
    // cell and does not empty the hole.
    EXPECT_EQ(PictureOn(1, {4, 5}), SavedTile(odd, 1, {4, 5}).spriteName);
    EXPECT_NE(Status().find("empty cells now on holes 1, 3, 4"), std::string::npos) << Status();
    EXPECT_TRUE(editor().unsaved()) << "the mended course is not yet saved";

    Tap(Control("Save"));
    Course mended = SavedCourse("Odd");
    EXPECT_EQ(SavedTile(mended, 1, {4, 4}).spriteName, "");
    EXPECT_EQ(SavedTile(mended, 3, {1, 1}).spriteName, "");
    EXPECT_EQ(SavedTile(mended, 1, {4, 5}).spriteName, SavedTile(odd, 1, {4, 5}).spriteName);
    EXPECT_FALSE(editor().unsaved());
}

TEST_F(CourseCreatorTest, AShortListLoadsAsFarAsItGoesAndClearsTheRest) {
    Course shortList = Plain("Short", 1);
    (*shortList.holes)[0].tiles->resize(5);
    Put("Short", shortList);
    // Holes 1 and 2 of a longer course are painted first, to give the load something to clear both
    // past the end of the short list and on a hole the file does not have.
    Create(1);
    Paint(9, {6, 6});
    TapHole(2);
    Paint(9, {1, 1});
    Load("Short");
    EXPECT_EQ(editor().holeCount, 1);
    for (int j = 0; j < 5; ++j) {
        // On hole 1 the helper's formula gives 1 + (j + 1) % 24, which for j from 0 to 4 is
        // Course_2 to Course_6.
        EXPECT_EQ(PictureOn(1, HoleGrid::CellOf(j)), "Course_" + std::to_string(2 + j)) << j;
    }
    EXPECT_EQ(PictureOn(1, {6, 6}), "");
    EXPECT_EQ(AngleOn(1, {6, 6}), 0.0f);
    EXPECT_EQ(PictureOn(2, {1, 1}), "") << "holes beyond the file are cleared too";
}

// Every control a finger presses answers with the tap, the pictures of the palette too; a
// press on the grid paints and does not tap.
TEST_F(CourseCreatorTest, EveryPressOfAControlTaps) {
    Create(1);
    auto* tap = scene().FindComponent<AudioSource>("UiTap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->playingClip(), &SoundBank::Get().uiTap) << "CREATE tapped";
    // The count is taken after the course is created, so the press on CREATE is not part of what
    // is added below.
    int before = tap->playCount();
    TapHole(8);  // > and 8
    PickTile(3);
    Tap(Control("Rotate"));
    // Hole 8 is on the second page and costs two presses; the palette picture and the turn button
    // add one each, which makes four.
    EXPECT_EQ(tap->playCount(), before + 4);
    Click({4, 4});
    EXPECT_EQ(tap->playCount(), before + 4);
    EXPECT_EQ(PictureOn(8, {4, 4}), "Course_3");
}

// The hole strip shows six holes a page between its < and >, always the page of the hole being
// edited, whatever brought the author there; a course of six holes or fewer needs no pager.
TEST_F(CourseCreatorTest, TheHoleStripShowsThePageOfTheHoleBeingEdited) {
    // Lists the holes whose buttons can really be seen. Checking the whole hierarchy matters,
    // since a button may be active itself under a parent that is switched off.
    auto shown = [&] {
        std::vector<int> holes;
        for (std::size_t i = 0; i < editor().holeButtons.size(); ++i) {
            if (editor().holeButtons[i]->gameObject()->activeInHierarchy()) {
                holes.push_back(static_cast<int>(i) + 1);
            }
        }
        return holes;
    };
    Create(1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(Control("PreviousHoles")->interactable);
    Paint(9, {1, 1});
    TapHole(17);
    EXPECT_EQ(editor().curHole, 17);
    // With six to a page, hole 17 falls on the third, because (17 - 1) / 6 is 2 and 2 * 6 + 1
    // makes 13 its first hole.
    EXPECT_EQ(shown(), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    EXPECT_FALSE(Control("NextHoles")->interactable);
    Tap(Control("Undo"));
    EXPECT_EQ(editor().curHole, 1) << "the undo goes back to the hole it changes";
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    Put("Nine", Plain("Nine", 9));
    Put("Three", Plain("Three", 3));
    Load("Nine");
    TapHole(8);
    // The page of hole 8 would run from 7 to 12, but the course ends at 9, so three buttons
    // remain.
    EXPECT_EQ(shown(), (std::vector<int>{7, 8, 9}));
    // The strip stands on its second page here, which a three-hole course does not have, so
    // loading has to bring it back to the first.
    Load("Three");
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(FindAnywhere("NextHoles")->activeInHierarchy());
    EXPECT_FALSE(FindAnywhere("PreviousHoles")->activeInHierarchy());
}

TEST_F(CourseCreatorTest, MarkersLoadIntoTheirOwnGridWhereverTheHolderStands) {
    Put("Nine", Plain("Nine", 9));
    Create(1);
    TapHole(7);  // the holder stands at hole 7's place
    Load("Nine");
    for (int n = 1; n <= 9; ++n) {
        // The file holds world positions that differ from hole to hole, while a marker is placed
        // within its own grid. Taking out the hole's offset leaves the same coordinates as on hole
        // 1 for all nine.
        EXPECT_EQ(TeeOf(n), HoleGrid::CellCentre(1, {4, 8})) << "hole " << n;
        EXPECT_EQ(CupOf(n), HoleGrid::CellCentre(1, {4, 2})) << "hole " << n;
    }
    TapHole(3);
    Vector3 world = editor().placeableBalls[2]->transform().position();
    EXPECT_TRUE((world - HoleGrid::CellCentre(1, {4, 8})).Magnitude() < 1e-4f)
        << "hole 3's tee shows on its cell";
    Tap(Control("Save"));
    // A full round trip: loading and saving without an edit must give back an equal course, even
    // though the holder had been moved before the load and again before the save.
    course_test::ExpectSameCourse(Plain("Nine", 9), SavedCourse("Nine"));
}

TEST_F(CourseCreatorTest, TheNameInputAfterALoadHoldsTheFileName) {
    // The file name and the stored name differ on purpose. The file name wins, so the save goes
    // back to Pond and rewrites the stored name, and no Lake file appears.
    Put("Pond", Plain("Lake", 9));  // stored under another name
    Create();
    Load("Pond");
    EXPECT_EQ(editor().courseNameInput->text(), "Pond");
    Tap(Control("Save"));
    EXPECT_EQ(SavedCourse("Pond").courseName, "Pond");
    EXPECT_FALSE(std::filesystem::exists(FileOf("Lake")));
}

TEST_F(CourseCreatorTest, TheLoadListIsFreshWhenItOpensAndAfterASaveAndLoadsTheNameShown) {
    Put("Alpha", Plain("Alpha", 9));
    Put("Charlie", Plain("Charlie", 9));
    WriteBytes(folder() / "README.txt", "not a course");
    auto shown = [this] {
        std::vector<std::string> names;
        for (Button* button : editor().loadCourseButtons) {
            if (button->gameObject()->activeSelf()) {
                names.push_back(button->gameObject()->GetComponentInChildren<Text>(true)->text);
            }
        }
        return names;
    };
    // The files were written after the editor had started, so the list still shows the folder as
    // it was then. Opening the menu is what reads it again.
    EXPECT_EQ(shown(), std::vector<std::string>{}) << "the folder was empty at the start";
    Tap(Control("Load"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha", "Charlie"}));
    Button* back = FindAnywhere("LoadCourseMenu")
                       ->transform()
                       .GetChild(0)
                       ->Find("Back")
                       ->gameObject()
                       ->GetComponent<Button>();
    Tap(back);
    Put("Bravo", Plain("Bravo", 18));
    Tap(Control("Load"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    Tap(back);
    Create();
    Save("Delta");
    // The list is checked without opening the menu again, so the save itself must have refreshed
    // it.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));

    // A file that comes in ahead of Bravo does not change what Bravo's button loads.
    Tap(Control("Menu"));
    Tap(Control("Load"));
    Put("Aardvark", Plain("Aardvark", 9));
    // The buttons still stand for the listing made when the menu opened, where index 1 is Bravo.
    // In a new listing Aardvark would push Alpha to index 1. Bravo alone has 18 holes, so the hole
    // count confirms which course was loaded.
    Tap(editor().loadCourseButtons[1]);
    EXPECT_EQ(editor().courseNameInput->text(), "Bravo");
    EXPECT_EQ(editor().holeCount, 18);
}

TEST_F(CourseCreatorTest, MoreCoursesThanButtonsPageThroughTheLoadList) {
    // Numbering from 10 to 20 keeps two digits in each name, so order by text and order by number
    // agree.
    for (int i = 0; i < 11; ++i) {
        Put("Course" + std::to_string(10 + i), Plain("Course" + std::to_string(10 + i), 9));
    }
    Tap(Control("Load"));
    EXPECT_FALSE(editor().previousPageButton->interactable);
    Tap(editor().nextPageButton);
    EXPECT_EQ(editor().loadPage(), 1);
    // Eleven courses at eight to a page leave three for the second, on buttons 0 to 2. Button 2
    // there is the eleventh course, Course20.
    EXPECT_TRUE(editor().loadCourseButtons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(editor().loadCourseButtons[3]->gameObject()->activeSelf());
    EXPECT_EQ(editor().loadPageText->text, "Page 2 of 2");
    Tap(editor().loadCourseButtons[2]);
    EXPECT_EQ(editor().courseNameInput->text(), "Course20");
}

TEST_F(CourseCreatorTest, RotationsAreStoredAsExactQuarterTurns) {
    struct Case {
        float angle;
        int stored;
    };
    // An angle goes to the nearest quarter turn and is then wrapped into 0 to 270. So 269.99
    // becomes 270, 359.999 rounds to 360 and wraps to 0, -90 becomes 270 and 450 becomes 90.
    const Case cases[] = {{269.99f, 270}, {270.01f, 270}, {-90.0f, 270}, {359.999f, 0},
                          {90.0f, 90},    {450.0f, 90},   {-0.001f, 0},  {180.0f, 180}};
    for (const Case& c : cases) {
        EXPECT_EQ(CourseCreator::StoredRotation(c.angle), c.stored) << c.angle;
    }
    Create();
    // A preview that drifted does not move the rotation off its quarter turns.
    editor().previewTile->transform().SetLocalEulerAngles({0, 0, 0.013f});
    Key("R");
    EXPECT_EQ(editor().tileRotation, 270);
    // The cell is turned by hand to just under a quarter turn, to show that a save goes through
    // the same rounding and that the file gets a whole 270.
    CellOf(1, {0, 0})->transform().SetLocalEulerAngles({0, 0, 269.99f});
    Save("Turned");
    EXPECT_EQ(SavedTile(SavedCourse("Turned"), 1, {0, 0}).rotation, 270);
}

TEST_F(CourseCreatorTest, TheHoleCountNeverExceedsTheGrids) {
    // The third option would ask for 9 * 3 = 27 holes, more than the 18 grids. The count, the
    // course and the saved file all have to stop at 18.
    editor().courseHoleCountDropdown->options.push_back("27 Holes");
    Create(2);
    EXPECT_EQ(editor().holeCount, 18);
    EXPECT_EQ(editor().course.holes->size(), 18u);
    Save("Capped");
    EXPECT_EQ(SavedCourse("Capped").holes->size(), 18u);
}

TEST_F(CourseCreatorTest, UndoAndRedoCoverPaintingPlacingAndPars) {
    Create();
    // Four steps of different kinds are made, three on hole 1 and the last on hole 3, so taking
    // them back also has to change the hole shown.
    Paint(7, {2, 2});
    Tap(Control("PlaceBall"));
    Click({3, 3});
    TypePar("4");
    TapHole(3);
    Paint(8, {5, 5});
    EXPECT_EQ(editor().curHole, 3);

    // Each undo takes one step back, showing the hole it happened on.
    KeyWith("Left Ctrl", "Z");
    EXPECT_EQ(PictureOn(3, {5, 5}), "");
    Tap(Control("Undo"));
    EXPECT_EQ(editor().curHole, 1);
    // A par of 0 stands for one not set, which is why the box is empty and does not show 0.
    EXPECT_EQ(editor().pars[0], 0);
    EXPECT_EQ(editor().parInput->text(), "") << "a par never set shows empty";
    Tap(Control("Undo"));
    EXPECT_EQ(TeeOf(1), HoleGrid::CellCentre(1, {4, 9}));
    Tap(Control("Undo"));
    EXPECT_EQ(PictureOn(1, {2, 2}), "");
    // The button goes dead when nothing is left to undo, which also shows that the four actions
    // made four steps and changing holes made none.
    EXPECT_FALSE(editor().undoButton->interactable);

    Tap(Control("Redo"));
    EXPECT_EQ(PictureOn(1, {2, 2}), "Course_7");
    KeyWith("Left Ctrl", "Y");
    EXPECT_EQ(TeeOf(1), HoleGrid::CellCentre(1, {3, 3}));
    KeyWith("Right Ctrl", "Y");
    EXPECT_EQ(editor().pars[0], 4);
    Tap(Control("Redo"));
    EXPECT_EQ(PictureOn(3, {5, 5}), "Course_8");
    EXPECT_FALSE(editor().redoButton->interactable);
}

// A par still being typed is set before UNDO or Ctrl+Z acts, so the first press takes it back
// and a redo brings it again; a refused par undoes nothing.
TEST_F(CourseCreatorTest, TheFirstUndoAfterTypingAParTakesItBack) {
    struct Case {
        const char* how;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"UNDO", [this] { Tap(Control("Undo")); }},
        {"Ctrl+Z", [this] { KeyWith("Left Ctrl", "Z"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Boot();
        Create();
        Paint(2, {1, 1});
        TypePar("4");
        Tap(editor().parInput);
        // The text changes while the box keeps the focus, as when the author is still typing. At
        // this point the par is still 4 and 6 has not been entered.
        editor().parInput->SetText("6");
        ASSERT_TRUE(editor().parInput->isFocused());
        c.undo();
        EXPECT_FALSE(editor().parInput->isFocused());
        // The undo first enters the 6 as a step of its own and then takes that step back, which
        // leaves 4. If it acted before entering the par, it would take back the 4.
        EXPECT_EQ(editor().pars[0], 4);
        EXPECT_EQ(editor().parInput->text(), "4");
        EXPECT_EQ(PictureOn(1, {1, 1}), "Course_2") << "one press, one step";
        KeyWith("Left Ctrl", "Y");
        EXPECT_EQ(editor().pars[0], 6);

        Tap(editor().parInput);
        editor().parInput->SetText("abc");
        c.undo();
        // The refused entry uses up the press. Were the undo to go on, it would take back a good
        // step the author had not meant to lose.
        EXPECT_EQ(editor().pars[0], 6) << "the refusal is the answer";
        EXPECT_EQ(PictureOn(1, {1, 1}), "Course_2");
        EXPECT_EQ(Status(), "A par is a whole number from 1 to 20.");
    }
}

// Each of the author's actions comes back with one undo, a drag of the eraser included.
TEST_F(CourseCreatorTest, EveryEditingActionIsOneUndoStep) {
    Create();
    Paint(1, {3, 3});
    Click({4, 3});
    Click({5, 3});
    Tap(Control("PlaceBall"));
    Click({3, 3});
    Tap(Control("PlaceHole"));
    Click({5, 3});
    TypePar("3");
    // Turning changes the tool and not the course, so it adds no step of its own. It shows in the
    // count just through the turned tile painted next.
    Tap(Control("Rotate"));
    Paint(6, {4, 4});
    // The right button dragged over three painted cells.
    Push(InputEvent::Kind::PointerMove, ScreenOf({3, 3}));
    Push(InputEvent::Kind::SecondaryDown, ScreenOf({3, 3}));
    Step();
    for (Cell cell : {Cell{4, 3}, Cell{5, 3}}) {
        Push(InputEvent::Kind::PointerMove, ScreenOf(cell));
        Step();
    }
    Push(InputEvent::Kind::SecondaryUp, ScreenOf({5, 3}));
    Step();
    ASSERT_EQ(PictureOn(1, {4, 3}), "");
    // Painted 3 + tee + cup + par + turned tile + eraser drag: eight steps, then none.
    int steps = 0;
    // The limit of 20 ends the loop if the history should fail to run out, so a fault gives a
    // wrong count and not a test that hangs.
    while (editor().history().CanUndo() && steps < 20) {
        Tap(Control("Undo"));
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    for (Cell cell : {Cell{3, 3}, Cell{4, 3}, Cell{5, 3}, Cell{4, 4}}) {
        EXPECT_EQ(PictureOn(1, cell), "");
    }
    EXPECT_EQ(editor().pars[0], 0);
}

TEST_F(CourseCreatorTest, KeysTypedIntoTheNameDoNotRotateOrUndo) {
    Create();
    Paint(1, {0, 0});
    // The focus is what matters: the same keys turn the tile and undo when no text box has it.
    Tap(editor().courseNameInput);
    ASSERT_TRUE(editor().courseNameInput->isFocused());
    Key("R");
    KeyWith("Left Ctrl", "Z");
    EXPECT_EQ(editor().tileRotation, 0);
    EXPECT_EQ(PictureOn(1, {0, 0}), "Course_1");
}

TEST_F(CourseCreatorTest, APressOnAMenuOverTheGridPaintsNothing) {
    Create();
    PickTile(2);
    Tap(Control("Menu"));
    Button* back = Control("Continue");
    // Confirms that the button does cover the point as the event system sees it, so that the
    // unpainted grid below says something about blocked presses.
    ASSERT_TRUE(EventSystem::IsPointOverGameObject(scene(), back->screenRect().center()));
    Tap(back);
    EXPECT_FALSE(editor().newCourseMenu->activeSelf());
    for (int j = 0; j < HoleGrid::kCells; ++j) {
        EXPECT_EQ(PictureOn(1, HoleGrid::CellOf(j)), "") << j;
    }
    // Any control lying over a cell takes the press, not the cell.
    GameObject* over =
        UiKit::Box(scene(), FindAnywhere("EditorUI"), "Over", {0.5f, 0.5f}, {200, 200});
    over->AddComponent<Image>(Color(1, 0, 0, 0.5f));
    Step();
    Vector2 centre = over->GetComponent<Image>()->screenRect().center();
    ASSERT_TRUE(EventSystem::IsPointOverGameObject(scene(), centre));
    TapAt(centre);
    // {4, 5} is the middle cell of the 9 by 11 grid, the one behind the centre of the box. Tile 2
    // is still chosen, so a press that got through would have painted it.
    EXPECT_EQ(PictureOn(1, {4, 5}), "");
}

// Work in progress is kept: an unfinished course saves, and the author hears which holes are
// not ready and that the course menu will not start it.
TEST_F(CourseCreatorTest, AnUnfinishedCourseSavesAndNamesItsUnfinishedHoles) {
    Create();
    // A hole counts as finished here once its tee and cup stand on painted cells and its par is
    // set. Holes 1 and 3 get all of that, leaving a gap at 2 so that the message has to name a
    // single hole as well as a range.
    for (int hole : {1, 3}) {
        TapHole(hole);
        PickTile(1);
        Click({4, 8});
        Click({4, 2});
        Tap(Control("PlaceBall"));
        Click({4, 8});
        Tap(Control("PlaceHole"));
        Click({4, 2});
        TypePar("3");
    }
    Save("Draft");
    ASSERT_TRUE(std::filesystem::exists(FileOf("Draft")));
    EXPECT_NE(Status().find("Saved course as Draft.xml, unfinished: holes 2, 4-9"),
              std::string::npos)
        << Status();
    EXPECT_EQ(FinishedHoles::Unfinished(SavedCourse("Draft")),
              (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(editor().statusText->color, Theme::kCoin) << "said as a warning";
}

TEST_F(CourseCreatorTest, SavingWarnsAboutTeesCupsAndParsButStillSaves) {
    Create();
    // Hole 1 gets a painted cell with the tee on it and a par, but no painted cell under its cup.
    // So the cup warning covers holes 1 to 9, while those for tee and par start at 2.
    Paint(1, {4, 9});
    Tap(Control("PlaceBall"));
    Click({4, 9});
    TypePar("3");
    Save("Rough");
    EXPECT_TRUE(std::filesystem::exists(FileOf("Rough")));
    EXPECT_NE(Status().find("Saved course as Rough.xml"), std::string::npos);
    EXPECT_NE(Status().find("Tee off the painted cells on holes 2-9."), std::string::npos)
        << Status();
    EXPECT_NE(Status().find("Cup off the painted cells on holes 1-9."), std::string::npos);
    EXPECT_NE(Status().find("No par set on holes 2-9."), std::string::npos);
}

TEST_F(CourseCreatorTest, LeavingOrStartingOverWithUnsavedChangesAsksFirst) {
    Create();
    Paint(1, {0, 0});
    Tap(Control("Menu"));
    EXPECT_NE(editor().menuText->text.find("unsaved"), std::string::npos);
    Tap(Control("Create"));
    EXPECT_EQ(PictureOn(1, {0, 0}), "Course_1") << "the first press only asks";
    Tap(Control("Create"));
    EXPECT_EQ(PictureOn(1, {0, 0}), "") << "a new course starts empty";

    // The new course has no changes yet, so a cell is painted to make leaving ask as well.
    Paint(1, {0, 0});
    Tap(Control("Menu"));
    // The button that leaves is taken as the last one in the start menu, so this line depends on
    // the order in which the menu's buttons are built.
    Button* leave = FindAnywhere("NewCourseMenu")->GetComponentsInChildren<Button>().back();
    Tap(leave);
    EXPECT_EQ(scene().name(), "CourseEditor");
    Tap(leave);
    EXPECT_NE(scene().name(), "CourseEditor");
}

TEST_F(CourseCreatorTest, TheBackKeyStepsOutOfPlacingErasingEditingAndTheMenus) {
    Create();
    Tap(Control("PlaceBall"));
    Key("Escape");
    EXPECT_FALSE(editor().placingBall);
    Tap(Control("Eraser"));
    Key("Escape");
    EXPECT_FALSE(editor().erasing());
    EXPECT_FALSE(editor().newCourseMenu->activeSelf());
    // With no placement or eraser left to step out of, the same key now opens the menu. From there
    // it closes one layer for each press, the load list first and then the menu itself.
    Key("Escape");
    EXPECT_TRUE(editor().newCourseMenu->activeSelf());
    Tap(Control("Load"));
    Key("Escape");
    EXPECT_FALSE(editor().loadCourseMenu->activeSelf());
    EXPECT_TRUE(editor().newCourseMenu->activeSelf()) << "one press closes one menu";
    Key("Escape");
    EXPECT_FALSE(editor().newCourseMenu->activeSelf());
    EXPECT_TRUE(editor().canEditTiles);
}

// As an installed game has it: the shipped courses below, the author's own folder over them.
TEST_F(CourseCreatorTest, CoursesAreSavedIntoTheAuthorsFolderAndShippedOnesStayAsTheyWere) {
    Boot(true);
    // In this set-up the helper writes into the shipped folder, and files of the author's own are
    // looked up through ownCourses().
    Put("Meadow", Plain("Meadow", 9));
    std::string shipped = ReadBytes(FileOf("Meadow"));
    Create();
    Paint(3, {1, 1});
    Save("Fresh");
    EXPECT_TRUE(std::filesystem::exists(ownCourses() / "Fresh.xml")) << "the folder is made";
    EXPECT_FALSE(std::filesystem::exists(FileOf("Fresh")));

    Load("Meadow");
    EXPECT_EQ(editor().holeCount, 9) << "a shipped course loads from where it is listed";
    Paint(4, {2, 2});
    // One press is enough although the name is taken, because the course was loaded from it. The
    // save still goes to the author's folder, so a copy now stands over the shipped file, whose
    // bytes are compared next.
    Tap(Control("Save"));
    EXPECT_EQ(ReadBytes(FileOf("Meadow")), shipped);
    CourseReadResult mine = CourseReader::ReadFile(ownCourses() / "Meadow.xml");
    ASSERT_TRUE(mine.ok()) << mine.error;
    EXPECT_EQ(SavedTile(*mine.course, 1, {2, 2}).spriteName, "Course_4");

    // Another course saved under a shipped name asks first.
    Put("Lakeside", Plain("Lakeside", 9));
    Tap(Control("Menu"));
    Create();
    // Nothing called Lakeside is in the author's own folder, so the question has to come from the
    // shipped one. The first press writes nothing and the second puts the new course in the
    // author's folder.
    Save("Lakeside");
    EXPECT_FALSE(std::filesystem::exists(ownCourses() / "Lakeside.xml"));
    Tap(Control("Save"));
    EXPECT_TRUE(std::filesystem::exists(ownCourses() / "Lakeside.xml"));
}

}  // namespace
}  // namespace df
