/*
 * Plays courses frame by frame and checks holes, turns, scores, the display and the refusal of
 * courses that cannot be played. A test starts a course with Play, mostly drives it with SetStroke
 * and SinkBall instead of real shots, and lets t.Step run the timed parts. The last drop on a hole
 * that has a successor records the score and sets up the next hole at once, while the top bar and
 * aiming wait for the glide. Step counts assume 60 frames a second, so timing checks sit a few
 * frames either side of a limit.
 */
#include <cstdint>
#include <limits>

#include "course/CourseFixture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "support/CoursePlayOf.h"
#include "support/RosterTestAccess.h"

namespace df {
namespace {

class HoleFlow : public test::CourseFixture {
  protected:
    void SetUp() override {
        // The last argument is the par given to the holes, so "Three" is par 2 throughout and
        // "Two" is par 3; expected score words and top bar texts rest on these.
        Save(Draw("Three", {Lane(), Lane(), Lane()}, 2));
        Save(Draw("Two", {Lane(), Lane()}, 3));
    }
    // The lookup does not check for a missing child or component, so row must be a scoreboard row
    // and k must stay below GameUI::kScoreCells.
    Text* Cell(GameObject* row, int k) {
        return row->transform().Find("Score")->GetChild(k)->gameObject()->GetComponent<Text>();
    }
    Text* Named(GameObject* row, const char* name) {
        return row->transform().Find(name)->gameObject()->GetComponent<Text>();
    }
    // The aim component is switched off while a glide is pending or running, which makes this the
    // tests' signal that a hole is ready to play.
    bool Aiming() { return gm->aim->enabled(); }
};

TEST_F(HoleFlow, TheFirstHoleIsSetUpLikeEveryOther) {
    Play("Three", {"Ann", "Bob"});
    const CourseHole& first = (*FlowOf(*gm).course->holes)[0];
    EXPECT_EQ(FlowOf(*gm).curHole, 1);
    EXPECT_EQ(ui->courseInfo->text, "Hole: 1/3\nPar: 2");
    EXPECT_EQ(gm->courseParent->transform().position(), Vector3(0, 0, 0));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(At(i), first.ballStartPosition);
        EXPECT_TRUE(BallOf(i)->canHit());
        // An ASSERT, since the score list must have its three entries from the start for later
        // drops to write into by hole index.
        ASSERT_EQ(gm->Players()[static_cast<std::size_t>(i)].scores.size(), 3u);
    }
    EXPECT_EQ(ui->playerTurnText->text, "Ann's Turn");
    EXPECT_TRUE(Aiming());
    // The scoreboard's rows were named once at the start; cells past the course are hidden.
    for (int i = 0; i < 2; ++i) {
        GameObject* row = ui->playerScores[static_cast<std::size_t>(i)];
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(Named(row, "Name")->text, i == 0 ? "Ann" : "Bob");
        for (int k = 0; k < GameUI::kScoreCells; ++k) {
            EXPECT_EQ(Cell(row, k)->gameObject()->activeSelf(), k < 3) << "cell " << k;
        }
    }
    EXPECT_FALSE(ui->playerScores[2]->activeSelf());
    EXPECT_EQ(Cell(ui->scoreHeader, 1)->text, "<b>2</b>\n<size=26>par 2</size>");
}

TEST_F(HoleFlow, HotSeatPlayIsForAsManyAsTheDisplayHasRowsFor) {
    Play("Three", {"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(gm->playerCount(), 4);
    EXPECT_EQ(gm->Players().size(), 4u);
    EXPECT_TRUE(t.engine().log().Contains("PlayerCount 6 is above 4: playing with 4"));
}

TEST_F(HoleFlow, OnePlayerGetsAScoreRowAndAnEntryPerHole) {
    Play("Three");
    ASSERT_EQ(gm->Players()[0].scores.size(), 3u);
    EXPECT_EQ(Named(ui->playerScores[0], "Name")->text, "Score");
    // Sets the count without a shot; the drop then copies it into the entry for the current hole.
    gm->SetStroke(0, 4);
    gm->SinkBall(0);
    EXPECT_EQ(gm->Players()[0].scores[0], 4);
    EXPECT_EQ(FlowOf(*gm).curHole, 2) << "one player: the hole ends as the ball drops";
    // The top bar names the hole on screen while the score word shows, the next one as the
    // glide to it begins.
    EXPECT_EQ(ui->courseInfo->text, "Hole: 1/3\nPar: 2");
    // The wait is 1.5 s, or 90 frames: this stops at frame 84, and the 8 steps below reach frame
    // 92, just past the start of the glide.
    t.Step(static_cast<int>(CoursePlay::kGlideWait * 60) - 6);
    EXPECT_EQ(ui->courseInfo->text, "Hole: 1/3\nPar: 2");
    EXPECT_FALSE(PlayOf(*gm).gliding());
    t.Step(8);
    EXPECT_TRUE(PlayOf(*gm).gliding());
    EXPECT_EQ(ui->courseInfo->text, "Hole: 2/3\nPar: 2");
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
}

// Under the last score word the top bar still shows the hole just played, whose turn it was
// and its strokes; the next hole's turn and strokes come with its number as the glide begins.
TEST_F(HoleFlow, TheNextHolesTurnAndStrokesShowWhenTheGlideBegins) {
    Play("Three", {"Ann", "Bob"});
    gm->SetStroke(0, 2);
    gm->SinkBall(0);
    gm->SetStroke(1, 3);
    ui->UpdatePlayerStrokeUI();  // as a shot tells it
    gm->SinkBall(1);
    // The hole number has already moved on here, so the old texts checked below show that the
    // display lags behind the game state on purpose.
    ASSERT_EQ(FlowOf(*gm).curHole, 2);
    EXPECT_EQ(ui->playerTurnText->text, "Bob's Turn");
    ASSERT_GE(ui->strokeLines.size(), 2u);
    EXPECT_NE(ui->strokeLines[1]->text.find("Bob's Stroke: <size=30>3"), std::string::npos);
    t.Step(static_cast<int>(CoursePlay::kGlideWait * 60) - 6);
    EXPECT_EQ(ui->playerTurnText->text, "Bob's Turn");
    t.Step(8);
    ASSERT_TRUE(PlayOf(*gm).gliding());
    EXPECT_EQ(ui->courseInfo->text, "Hole: 2/3\nPar: 2");
    EXPECT_EQ(ui->playerTurnText->text, "Ann's Turn");
    EXPECT_NE(ui->strokeLines[0]->text.find("Ann's Stroke: <size=30>0"), std::string::npos);
    EXPECT_NE(ui->strokeLines[1]->text.find("Bob's Stroke: <size=30>0"), std::string::npos);
}

TEST_F(HoleFlow, ThreePlayersEndTheHoleOnlyWhenTheLastBallDrops) {
    Play("Three", {"A", "B", "C"});
    gm->SetStroke(0, 2);
    gm->SinkBall(0);
    EXPECT_FALSE(BallOf(0)->gameObject()->activeSelf());
    EXPECT_EQ(gm->ballsLeft(), 2);
    EXPECT_EQ(gm->CurrentPlayer(), 1);
    EXPECT_EQ(ui->playerTurnText->text, "B's Turn");

    // Calls that do not name a player still on the hole change nothing.
    for (int id : {0, -1, 3, 7}) {
        // Player 0 has already sunk the ball and the other ids lie outside 0 to 2, so the count of
        // balls left must stay at 2.
        gm->SinkBall(id);
        EXPECT_EQ(gm->ballsLeft(), 2) << id;
    }
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 2);
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 1) << "the sunk player is skipped";

    gm->SetStroke(2, 5);
    gm->SinkBall(2);
    // Player 1 is still on the hole, so this drop must not end it although the highest id is done.
    EXPECT_EQ(FlowOf(*gm).curHole, 1);
    gm->SetStroke(1, 3);
    gm->SinkBall(1);
    EXPECT_EQ(FlowOf(*gm).curHole, 2);
    // Ending the hole puts the count back to the full three and hands the turn to player 0,
    // whoever dropped last.
    EXPECT_EQ(gm->ballsLeft(), 3);
    EXPECT_EQ(gm->CurrentPlayer(), 0);
    EXPECT_EQ(ui->playerTurnText->text, "B's Turn") << "A's turn shows as the glide begins";
    for (int i = 0; i < 3; ++i) {
        const Player& p = gm->Players()[static_cast<std::size_t>(i)];
        EXPECT_FALSE(p.sunkBall);
        EXPECT_EQ(p.curStroke, 0);
        EXPECT_TRUE(p.ball->gameObject()->activeSelf());
        EXPECT_EQ(At(i), (*FlowOf(*gm).course->holes)[1].ballStartPosition);
    }
    EXPECT_EQ(gm->Players()[0].scores[0], 2);
    EXPECT_EQ(gm->Players()[1].scores[0], 3);
    EXPECT_EQ(gm->Players()[2].scores[0], 5);
}

TEST_F(HoleFlow, ABallSunkWhileRollingComesBackAtRestAndReady) {
    Play("Three", {"A", "B"});
    gm->SinkBall(0);
    // Gives the second ball a speed of 3 along x, so it is still moving when it is sunk. Leftover
    // speed would carry it off the next tee.
    Roll(1, At(1), {3, 0});
    gm->SinkBall(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(BallOf(i)->canHit());
        EXPECT_EQ(BallOf(i)->rig->velocity(), Vector2(0, 0));
    }
    // One frame gives a stale end of shot the chance to be noticed; if the roll were still
    // pending, the turn would go on to player 1.
    t.Step();
    EXPECT_EQ(gm->CurrentPlayer(), 0) << "no rest of a shot passed the turn";
}

TEST_F(HoleFlow, TheGlideWaitsThenLandsExactlyAndAimingWaitsForIt) {
    Play("Three");
    gm->SinkBall(0);
    EXPECT_FALSE(Aiming());
    // One frame short of the 90 that make 1.5 s, so the holder must not have moved yet.
    t.Step(89);
    EXPECT_EQ(gm->courseParent->transform().position(), Vector3(0, 0, 0)) << "1.5 s wait";
    int frames = 0;
    // The limit of 600 frames turns a glide that never ends into a failed check instead of a hang.
    while (!Aiming() && frames < 600) {
        t.Step();
        ++frames;
    }
    EXPECT_TRUE(Aiming());
    Vector3 at = gm->courseParent->transform().position();
    // Compared exactly: the glide has to finish on its target, not merely near it, or the error
    // would shift the hole under the balls.
    EXPECT_EQ(at.x, -15.0f);
    EXPECT_EQ(at.y, 0.0f);
    // Counting began at frame 89, so this allows just under four seconds for the end of the wait
    // and the glide together.
    EXPECT_LT(frames, 240);
}

TEST_F(HoleFlow, AGlideAlreadyAtItsTargetEndsInTheFrameTheWaitEnds) {
    Play("Three");
    gm->SinkBall(0);
    // Moving the holder during the wait leaves the glide no distance to cover. Aiming must still
    // come back, here by frame 91, rather than wait for a movement that does not happen.
    gm->courseParent->transform().SetPosition(HoleGrid::HolderPositionFor(2));
    t.Step(89);
    EXPECT_FALSE(Aiming());
    t.Step(2);
    EXPECT_TRUE(Aiming());
}

TEST_F(HoleFlow, TheLastHoleShowsTheBoardAndTheMenuFollowsTenSecondsLater) {
    Play("Two", {"Ann", "Bob"});
    // No strokes are set on the first hole, so both players score 0 there. The totals further down
    // are therefore 0 + 3 for Ann and 0 + 6 for Bob.
    gm->SinkBall(0);
    gm->SinkBall(1);
    // Runs out the wait and glide so that the second hole is ready before strokes are set on it.
    for (int i = 0; i < 600 && !Aiming(); ++i) {
        t.Step();
    }
    gm->SetStroke(0, 3);
    gm->SinkBall(0);
    gm->SetStroke(1, 6);
    gm->SinkBall(1);
    EXPECT_TRUE(FlowOf(*gm).courseFinished);
    EXPECT_TRUE(ui->scoreBoard->activeSelf());
    EXPECT_TRUE(ui->scoreBoardFinished->activeSelf());
    EXPECT_EQ(Cell(ui->playerScores[1], 1)->text, "6");
    EXPECT_EQ(Named(ui->playerScores[1], "TotalScore")->text, "6");
    Vector3 parked = gm->courseParent->transform().position();
    EXPECT_TRUE(t.engine().log().Contains("Course complete: Ann 3, Bob 6"));
    EXPECT_FALSE(ui->playerTurnText->gameObject()->activeSelf()) << "nobody's turn any more";

    // Tab no longer hides the board; nothing more is scored.
    InputEvent up;
    up.kind = InputEvent::Kind::KeyUp;
    up.text = "Tab";
    t.engine().input().Push(up);
    t.Step(2 * 60);
    EXPECT_TRUE(ui->scoreBoard->activeSelf());
    // Clears the sunk flag by hand, so the drop below is not turned away as a repeat. The score
    // must stay 3 because the course is finished.
    RosterTestAccess::Players(*gm)[0].sunkBall = false;
    gm->SinkBall(0);
    EXPECT_EQ(gm->Players()[0].scores[1], 3);
    EXPECT_EQ(gm->courseParent->transform().position(), parked) << "no glide after the last hole";

    // With the 120 frames already run this reaches frame 595, and the next 10 reach 605, either
    // side of the 600 frames that make ten seconds.
    t.Step(8 * 60 - 5);
    EXPECT_EQ(t.scene().name(), "Game");
    t.Step(10);
    EXPECT_EQ(t.scene().name(), "Menu");
}

TEST_F(HoleFlow, ScoreWords) {
    Play("Three");
    struct Case {
        int par;
        int strokes;
        const char* word;
    };
    // The word follows strokes minus par: -4 is Condor and +3 is Triple-Bogey. Beyond that the
    // number is spelled out, so 8 on par 4 gives "8 Strokes" and 2 on par 8 gives "6 Under Par".
    // One stroke on par 6 is five under, past the named words, and reads "Hole in One".
    const Case cases[] = {
        {5, 1, "Condor"},    {4, 1, "Albatross"},   {3, 1, "Eagle"},        {4, 3, "Birdie"},
        {4, 4, "Par"},       {4, 5, "Bogey"},       {4, 6, "Double-Bogey"}, {4, 7, "Triple-Bogey"},
        {4, 8, "8 Strokes"}, {2, 10, "10 Strokes"}, {6, 1, "Hole in One"},  {8, 2, "6 Under Par"},
    };
    for (const Case& c : cases) {
        (*FlowOf(*gm).course->holes)[0].par = c.par;
        gm->SetStroke(0, c.strokes);
        EXPECT_EQ(gm->GetHoleScore(0), c.word) << c.strokes << " on par " << c.par;
    }
}

// A stored par outside 1..20 is played at the nearest of them, said in the log, and a ball
// dropping on it scores as on any other hole (par 2147483647 once overflowed on the drop).
TEST_F(HoleFlow, ParsOutsideOneToTwentyAreHeldWithAWarning) {
    struct Case {
        std::int32_t stored;
        std::int32_t played;
        const char* word;  // for one stroke
    };
    // Covers both ends of the integer range, the values just outside the limits, and 20 itself,
    // which must pass through without a warning.
    const Case cases[] = {
        {INT32_MAX, 20, "Hole in One"}, {21, 20, "Hole in One"}, {0, 1, "Par"}, {-7, 1, "Par"},
        {INT32_MIN, 1, "Par"},          {20, 20, "Hole in One"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Save(Draw("Odd", {Lane(), Lane()}, c.stored));
        Play("Odd", {"Ann", "Bob"});
        ASSERT_TRUE(FlowOf(*gm).course);
        for (const CourseHole& hole : *FlowOf(*gm).course->holes) {
            EXPECT_EQ(hole.par, c.played);
        }
        std::string warning = "Course warning: Courses/Odd.xml: hole 2: par " +
                              std::to_string(c.stored) + " is played as " +
                              std::to_string(c.played);
        // The log text includes the stored par, so a warning from an earlier case cannot satisfy
        // this one.
        EXPECT_EQ(t.engine().log().Contains(warning), c.stored != c.played) << warning;
        gm->SetStroke(0, 1);
        // The first call reaches the largest 32-bit value and the second would overflow it; the
        // count has to stay there.
        gm->AddStroke(1, INT32_MAX);
        gm->AddStroke(1, INT32_MAX);
        EXPECT_EQ(gm->Players()[1].curStroke, INT32_MAX) << "a count that saturates";
        EXPECT_EQ(gm->GetHoleScore(0), c.word);
        gm->SinkBall(0);
        t.Step();
    }
}

TEST_F(HoleFlow, TilePrefabsByExactName) {
    Play("Three");
    // Tile names count from one and the array from zero, so "Course_28" is entry 27. Near misses
    // in case, leading zeros or trailing spaces give null instead of a neighbouring tile.
    EXPECT_EQ(gm->GetTilePrefab("Course_1"), &PlayOf(*gm).courseTiles[0]);
    EXPECT_EQ(gm->GetTilePrefab("Course_28"), &PlayOf(*gm).courseTiles[27]);
    for (const char* name : {"Course_29", "Course_0", "course_1", "", "Course_01", "Course_1 "}) {
        EXPECT_EQ(gm->GetTilePrefab(name), nullptr) << "'" << name << "'";
    }
}

TEST_F(HoleFlow, TotalsCountUnplayedHolesAsZeroAndShowThemEmpty) {
    Play("Three");
    // A 0 stands for a hole not yet played: it adds nothing to 3 + 4, and its cell is left blank
    // rather than showing "0".
    RosterTestAccess::Players(*gm)[0].scores = {3, 4, 0};
    ui->SetScoreBoard();
    GameObject* row = ui->playerScores[0];
    EXPECT_EQ(Cell(row, 0)->text, "3");
    EXPECT_EQ(Cell(row, 1)->text, "4");
    EXPECT_EQ(Cell(row, 2)->text, "");
    EXPECT_EQ(Named(row, "TotalScore")->text, "7");
}

TEST_F(HoleFlow, ThePopUpGrowsInTwentySixFramesAndASecondOneStartsOver) {
    Play("Three", {"A", "B"});
    // No stroke was set, so the drop counts as 0 on par 2, two under, which is why the word is
    // "Eagle".
    gm->SinkBall(0);
    Transform& pop = ui->holeScoreText->gameObject()->transform();
    int grow = 1;  // the first step runs in the frame of the drop
    while (pop.localScale().x < 0.99f && grow < 100) {
        t.Step();
        ++grow;
    }
    // This fits a scale that closes a sixth of the remaining gap per frame: after 25 frames
    // (5/6)^25 = 0.0105 is still missing, after 26 it is 0.0087, below the 0.01 the loop waits
    // for.
    EXPECT_EQ(grow, 26);
    EXPECT_EQ(ui->holeScoreText->text, "Eagle");
    t.Step(10);
    gm->SinkBall(1);
    EXPECT_NEAR(pop.localScale().x, 10.0f / 60.0f, 1e-5f) << "the second one starts from nothing";
    // The first pop-up's coroutine must be gone, or two of them would write the same scale.
    EXPECT_EQ(ui->RunningCoroutines(), 1u);
    // Leaves 26 frames to grow, 30 to hold, 26 to shrink and 2 to spare before the text must be
    // hidden.
    t.Step(26 + 30 + 26 + 2);
    EXPECT_FALSE(ui->holeScoreText->gameObject()->activeSelf());
}

TEST_F(HoleFlow, TheScoresButtonTogglesTheBoardDuringPlay) {
    Play("Three");
    ui->ToggleScoreBoard();
    EXPECT_TRUE(ui->scoreBoard->activeSelf());
    ui->ToggleScoreBoard();
    EXPECT_FALSE(ui->scoreBoard->activeSelf());
}

TEST_F(HoleFlow, BackAsksBeforeLeavingAndAgainStays) {
    Play("Three");
    GameObject* ask = t.scene().Find("HUD")->transform().Find("LeaveCourse")->gameObject();
    // Press and release are queued together, so a call is one complete key stroke and the second
    // call is a new press, not a held key.
    auto back = [this] {
        t.engine().input().Push({InputEvent::Kind::KeyDown, {}, 0, "Escape"});
        t.engine().input().Push({InputEvent::Kind::KeyUp, {}, 0, "Escape"});
        t.Step(2);
    };
    EXPECT_FALSE(ask->activeSelf());
    back();
    EXPECT_TRUE(ask->activeSelf());
    back();
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_EQ(t.scene().name(), "Game");
}

TEST_F(HoleFlow, EmptyNamesPlayAsPlayerNAndMarkUpIsDropped) {
    Play("Three", {"", "<size=90>Bob"});
    EXPECT_EQ(gm->Players()[0].name, "Player 1");
    // Just the angle brackets go; the rest of the tag stays as plain letters, so a name cannot
    // change the size of the text it is shown in.
    EXPECT_EQ(gm->Players()[1].name, "size=90Bob");
    EXPECT_EQ(ui->playerTurnText->text, "Player 1's Turn");
}

TEST_F(HoleFlow, NameTagsFollowTheirBallsAndHideOnceSunk) {
    Play("Three", {"Ann", "Bob"});
    Roll(0, At(0) + Vector3(0, 3, 0), {0, 0});
    t.Step(2);
    Text* ann = ui->playerNameTags[0];
    Text* bob = ui->playerNameTags[1];
    EXPECT_EQ(ann->text, "Ann");
    EXPECT_TRUE(ann->gameObject()->activeSelf());
    EXPECT_FALSE(ui->playerNameTags[2]->gameObject()->activeSelf());
    auto* annRect = ann->gameObject()->GetComponent<RectTransform>();
    auto* bobRect = bob->gameObject()->GetComponent<RectTransform>();
    // Screen y grows downwards, so the ball that was moved 3 units up has the smaller value.
    EXPECT_LT(annRect->screenRect().center().y, bobRect->screenRect().center().y)
        << "Ann's ball is further up the lane";
    gm->SinkBall(0);
    t.Step();
    EXPECT_FALSE(ann->gameObject()->activeSelf());
}

// Does not inherit HoleFlow's SetUp, so its courses are not saved here; the tests write the files
// they need themselves.
class CantPlay : public test::CourseFixture {};

TEST_F(CantPlay, EachMissingOrBrokenCourseShowsThePanel) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        const char* says;
    };
    const Case cases[] = {
        {"", nullptr, "No course was chosen"},
        {"Nowhere", nullptr, "Courses/Nowhere.xml: there is no such course file"},
        {"Broken", "<Course><holes><CourseHole>", "Courses/Broken.xml: "},
        {"Empty", "<Course><holes/></Course>", "Courses/Empty.xml: the course has no holes"},
        {"Holeless", "<Course><courseName>Holeless</courseName></Course>", "has no holes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null means that no file is written, which differs from a file that exists but holds no
        // usable course.
        if (c.bytes) {
            course_test::WriteBytes(courses_ / (std::string(c.name) + ".xml"), c.bytes);
        }
        Play(c.name, {"Ann", "Bob"});
        EXPECT_TRUE(ui->cantPlayPanel->activeSelf());
        EXPECT_NE(ui->cantPlayText->text.find(c.says), std::string::npos) << ui->cantPlayText->text;
        EXPECT_FALSE(FlowOf(*gm).course.has_value());
        EXPECT_FALSE(gm->aim->enabled());
        for (const Player& p : gm->Players()) {
            EXPECT_FALSE(p.ball->gameObject()->activeSelf());
        }
        // Half a second of frames shows that the refused course does not start or advance later.
        t.Step(30);
        EXPECT_EQ(FlowOf(*gm).curHole, 1);
    }
}

// Stored geometry the game cannot stand a ball on: refused before any body is built, with the
// hole named, and no stroke is ever played on it.
TEST_F(CantPlay, AHoleWithATeeOrCupOffItsSlotNamesTheHole) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int hole;
        Vector3 tee, cup;  // added to where the lane puts them
        const char* says;
    };
    // An infinite offset is reported like NaN, as not a number, while 1e38 is still finite and is
    // reported as lying off the hole.
    const Case cases[] = {
        {"FarCup", 2, {}, {1e38f, 0}, "Courses/FarCup.xml: hole 2: the cup lies off the hole"},
        {"LowCup", 1, {}, {0, -1e38f}, "hole 1: the cup lies off the hole"},
        {"NaNCup", 2, {}, {kNaN, 0}, "hole 2: the cup has a position that is not a number"},
        {"NaNTee", 1, {0, kNaN}, {}, "hole 1: the tee has a position that is not a number"},
        {"InfTee", 2, {-kInf, 0}, {}, "hole 2: the tee has a position that is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Course course = Draw(c.name, {Lane(), Lane()});
        // The case names the hole from one, as the message does, so the index is one less.
        CourseHole& hole = (*course.holes)[static_cast<std::size_t>(c.hole - 1)];
        hole.ballStartPosition += c.tee;
        hole.holePosition += c.cup;
        Save(course);
        Play(c.name, {"Ann", "Bob"});
        EXPECT_TRUE(ui->cantPlayPanel->activeSelf());
        EXPECT_NE(ui->cantPlayText->text.find(c.says), std::string::npos) << ui->cantPlayText->text;
        EXPECT_FALSE(FlowOf(*gm).course.has_value());
        t.Step(30);
        EXPECT_EQ(gm->Players()[0].curStroke, 0);
    }
}

// A stored course name of a megabyte is read as its first 40 characters, and the panel
// shows no more of a reason than its box holds.
TEST_F(CantPlay, AHugeStoredCourseNameIsCutBeforeItIsShown) {
    Play(std::string(1 << 20, 'c'));
    EXPECT_TRUE(ui->cantPlayPanel->activeSelf());
    EXPECT_EQ(ui->cantPlayText->text,
              "Courses/" + std::string(40, 'c') + ".xml: there is no such course file.");
    EXPECT_EQ(ui->courseName->text, std::string(40, 'c'));
    // The length is given because the name holds a zero byte; without it the string would end
    // after "Mead". The panel shows that byte as \x00.
    Play(std::string("Mead\0ow", 7));
    EXPECT_EQ(ui->cantPlayText->text, "Courses/Mead\\x00ow.xml: there is no such course file.");
    ui->ShowCourseProblem(std::string(5000, 'r'));
    // The reason is cut to 180 characters and the three dots come on top, 183 in total.
    EXPECT_EQ(ui->cantPlayText->text, std::string(180, 'r') + "...");
}

// A course with a hole never given its par is work in progress: no record is read or kept.
TEST_F(CantPlay, OnlyAFinishedCourseFileKeepsRecords) {
    std::string meadow = course_test::ReadBytes(course_test::SourcePath("courses/Meadow.xml"));
    course_test::WriteBytes(courses_ / "Meadow.xml", meadow);
    std::string draft = meadow;
    // Replaces the 12 characters of the first match, so one hole loses its par. The file must
    // contain that text, or replace throws on the failed search.
    draft.replace(draft.find("<par>2</par>"), 12, "<par>0</par>");
    course_test::WriteBytes(courses_ / "Draft.xml", draft);
    for (const char* name : {"Meadow", "Draft"}) {
        SCOPED_TRACE(name);
        Play(name);
        // The draft still loads and can be played, its par 0 being held at 1; it is the record
        // keeping that must tell the two files apart.
        ASSERT_TRUE(FlowOf(*gm).course.has_value());
        EXPECT_EQ(FlowOf(*gm).keepsRecords(), std::string(name) == "Meadow");
    }
}

// The counterpart to the refusals above: a panel that was simply left open would pass their
// visibility checks but fail here.
TEST_F(CantPlay, APlayableCourseShowsNoPanel) {
    course_test::WriteBytes(courses_ / "Meadow.xml",
                            course_test::ReadBytes(course_test::SourcePath("courses/Meadow.xml")));
    Play("Meadow");
    EXPECT_FALSE(ui->cantPlayPanel->activeSelf());
}

}  // namespace
}  // namespace df
