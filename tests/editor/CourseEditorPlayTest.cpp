#include <gtest/gtest.h>

#include <algorithm>

#include "course/CourseTestSupport.h"
#include "course/Menu.h"
#include "editor/CourseTestPlay.h"
#include "editor/EditorFixture.h"
#include "platform/store/SettingsStore.h"
#include "progress/CourseHandOver.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "support/CoursePlayOf.h"

namespace df {
namespace {

using Cell = HoleGrid::Cell;

class CourseEditorPlayTest : public test::EditorFixture {
  protected:
    // A straight lane down the middle column of the current hole, tee at the bottom, cup at
    // the top.
    void PaintLane(int par) {
        PickTile(1);
        for (int row = 2; row <= 8; ++row) {
            Click({4, row});
        }
        Tap(Control("PlaceBall"));
        Click({4, 8});
        Tap(Control("PlaceHole"));
        Click({4, 2});
        TypePar(std::to_string(par));
    }
    GameManager* Manager() { return scene().FindObjectOfType<GameManager>(); }
    int PaintedTilesOf(GameObject* hole) {
        int painted = 0;
        for (SpriteRenderer* sprite : hole->GetComponentsInChildren<SpriteRenderer>(true)) {
            painted += sprite->sprite.rfind("Course_", 0) == 0 ? 1 : 0;
        }
        return painted;
    }
};

// The author's way out of a test: the HUD's EDITOR button, which asks nothing, or playing the
// hole to the end.
TEST_F(CourseEditorPlayTest, TestPlaysTheCurrentHoleAloneAndComesBackAsItWas) {
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "hole played out" : "left from the HUD");
        Boot();
        // A hot-seat hand-over in the store must not turn a test into a game of three.
        ProgressKeys::Set(engine().settings(), ProgressKeys::kIsMultiplayer, 1);
        ProgressKeys::Set(engine().settings(), ProgressKeys::kPlayerCount, 3);
        // Nor may it score against the records of the course last chosen in the menu.
        engine().settings().SetString(ProgressKeys::kCourse, "Meadow");
        engine().settings().SetString(ProgressKeys::RecordHoles("Meadow"), "kept");
        engine().settings().SetInt(ProgressKeys::RecordBest("Meadow"), 9);
        Create();
        Paint(5, {0, 0});
        TapHole(2);
        PaintLane(3);
        TypeName("Trial");
        Tap(Control("Test"));
        Step();
        ASSERT_EQ(scene().name(), "Game");
        GameManager* gm = Manager();
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(FlowOf(*gm).courseProblem.empty()) << FlowOf(*gm).courseProblem;
        EXPECT_EQ(FlowOf(*gm).HoleCount(), 1);
        EXPECT_FALSE(gm->Multiplayer());
        EXPECT_EQ(gm->playerCount(), 1);
        EXPECT_EQ(FlowOf(*gm).course->holes->at(0).par, 3);
        EXPECT_TRUE((gm->CurrentBall()->transform().position() - HoleGrid::CellCentre(1, {4, 8}))
                        .Magnitude() < 1e-4f)
            << "the ball stands on the tested hole's tee";
        EXPECT_EQ(PaintedTilesOf(scene().Find("Hole 1")), 7);

        if (finish) {
            gm->SetStroke(0, 1);
            gm->SinkBall(0);
            EXPECT_FALSE(FlowOf(*gm).keepsRecords());
            EXPECT_EQ(engine().settings().GetString(ProgressKeys::RecordHoles("Meadow"), ""),
                      "kept");
            EXPECT_EQ(engine().settings().GetInt(ProgressKeys::RecordBest("Meadow"), 0), 9);
            for (int frame = 0; frame < 11 * 60 && scene().name() == "Game"; ++frame) {
                Step();
            }
        } else {
            Button* leave = Control("MenuButton");
            ASSERT_NE(leave, nullptr);
            EXPECT_EQ(leave->gameObject()->GetComponentInChildren<Text>(true)->text, "EDITOR");
            Tap(leave);
            // A test has no round to lose: no question, straight back.
            GameObject* question = scene().name() == "Game" ? FindAnywhere("LeaveCourse") : nullptr;
            EXPECT_TRUE(question == nullptr || !question->activeSelf());
        }
        Step();
        ASSERT_EQ(scene().name(), "CourseEditor");
        CourseCreator& e = editor();
        EXPECT_EQ(e.curHole, 2);
        EXPECT_EQ(e.holeCount, 9);
        EXPECT_EQ(e.courseNameInput->text(), "Trial");
        EXPECT_EQ(e.pars[1], 3);
        EXPECT_EQ(PictureOn(1, {0, 0}), "Course_5");
        EXPECT_EQ(PictureOn(2, {4, 5}), "Course_1");
        EXPECT_EQ(TeeOf(2), HoleGrid::CellCentre(1, {4, 8}));
        EXPECT_EQ(CupOf(2), HoleGrid::CellCentre(1, {4, 2}));
        EXPECT_EQ(e.curTile, "Course_1");
        EXPECT_TRUE(e.unsaved());
        EXPECT_FALSE(e.newCourseMenu->activeSelf());
        // The edits made before the test can still be undone, last first: the par.
        Tap(Control("Undo"));
        EXPECT_EQ(e.pars[1], 0);
        EXPECT_EQ(scene().Find(CourseTestPlay::kObjectName), nullptr) << "the test is over";
    }
}

TEST_F(CourseEditorPlayTest, AHoleWithoutItsTeeOnPaintIsNotTested) {
    Create();
    Paint(1, {0, 0});
    Tap(Control("Test"));
    Step();
    EXPECT_EQ(scene().name(), "CourseEditor");
    EXPECT_NE(Status().find("needs its tee on a painted cell"), std::string::npos) << Status();
    EXPECT_EQ(scene().Find(CourseTestPlay::kObjectName), nullptr);
}

// The test intent with no hole handed over (the editor never does this): the can't-play card,
// whose button leads back to the editor.
TEST_F(CourseEditorPlayTest, ATestWithoutAHoleCannotBePlayedAndLeadsBack) {
    engine().scenes().LoadScene("Game", CourseTestPlay::kIntent);
    Step(2);
    ASSERT_EQ(scene().name(), "Game");
    EXPECT_EQ(FlowOf(*Manager()).courseProblem, "The course has no holes.");
    Button* back = FindAnywhere("CantPlay")->GetComponentInChildren<Button>();
    EXPECT_EQ(back->gameObject()->GetComponentInChildren<Text>(true)->text, "EDITOR");
    Tap(back);
    Step();
    EXPECT_EQ(scene().name(), "CourseEditor");
}

// Painted, saved, loaded back and saved again: the same bytes. Then the game plays it.
TEST_F(CourseEditorPlayTest, ASavedCourseRoundTripsAndIsPlayedByTheCourseScene) {
    Create();
    PaintLane(2);
    Key("R");
    Paint(7, {3, 2});
    Key("R");
    Paint(15, {5, 8});
    TapHole(4);
    PaintLane(4);
    Save("Trip");
    std::string first = course_test::ReadBytes(FileOf("Trip"));

    Boot();
    Load("Trip");
    EXPECT_EQ(PictureOn(1, {3, 2}), "Course_7");
    EXPECT_EQ(AngleOn(1, {5, 8}), 180.0f);
    Tap(Control("Save"));
    EXPECT_EQ(course_test::ReadBytes(FileOf("Trip")), first);

    // The course menu lists it with its holes, and its CREATE leads back to the editor.
    engine().scenes().LoadScene("Menu");
    Step(2);
    auto* menu = scene().FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    auto listed = std::find(menu->courseNames.begin(), menu->courseNames.end(), "Trip");
    ASSERT_NE(listed, menu->courseNames.end());
    EXPECT_EQ(menu->ListingOf(static_cast<int>(listed - menu->courseNames.begin())).holes, 9);
    Tap(Control("Create"));
    Step();
    EXPECT_EQ(scene().name(), "CourseEditor");

    CourseHandOver::WriteOnePlayer(engine().settings(), "Trip");
    engine().scenes().LoadScene("Game", "course");
    Step(2);
    GameManager* gm = Manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(FlowOf(*gm).courseProblem.empty()) << FlowOf(*gm).courseProblem;
    EXPECT_EQ(FlowOf(*gm).HoleCount(), 9);
    EXPECT_EQ(FlowOf(*gm).course->holes->at(3).par, 4);
    EXPECT_EQ(PaintedTilesOf(scene().Find("Hole 1")), 9);
    EXPECT_EQ(PaintedTilesOf(scene().Find("Hole 4")), 7);
    EXPECT_TRUE(
        (gm->CurrentBall()->transform().position() - HoleGrid::CellCentre(1, {4, 8})).Magnitude() <
        1e-4f);
}

}  // namespace
}  // namespace df
