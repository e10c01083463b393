/*
 * Checks how a game sets up its players, passes the turn and answers the scoreboard key. A test
 * first writes the hand-over into the settings, then loads the scene, because the roster is built
 * from those values while loading. Loading with the course intent reads the hand-over, and loading
 * without it gives the level mode with one player. Later states are reached by stepping frames, by
 * pushing key events or by setting the roster's fields directly.
 */
#include "course/GameUI.h"
#include "platform/store/SettingsStore.h"
#include "shot/ShotFixture.h"
#include "support/CoursePlayOf.h"
#include "support/RosterTestAccess.h"

namespace df {
namespace {

class Roster : public test::ShotFixture {
  protected:
    // Course play needs a course to play.
    void SetUp() override { t.engine().settings().SetString("Course", "Meadow"); }
    // Has to run before LoadGame. Names are stored under their index from 0, so {"Ann", "Bob"}
    // fills Player0Name and Player1Name; an index without a name gets no key at all.
    void Store(int multiplayer, int count, std::vector<std::string> names = {}) {
        SettingsStore& s = t.engine().settings();
        s.SetInt("IsMultiplayer", multiplayer);
        s.SetInt("PlayerCount", count);
        for (std::size_t i = 0; i < names.size(); ++i) {
            s.SetString("Player" + std::to_string(i) + "Name", names[i]);
        }
    }
    std::string TurnLabel() { return PlayOf(*gm).ui->playerTurnText->text; }
};

// The stored 2 is not 1, so the count of 4 is ignored as well and the single player keeps the
// scene's own ball.
TEST_F(Roster, OnlyAStoredOneMeansMultiplayer) {
    Store(2, 4);
    LoadGame(GameScene::kCourseIntent);
    EXPECT_FALSE(gm->Multiplayer());
    EXPECT_EQ(gm->playerCount(), 1);
    ASSERT_EQ(gm->Players().size(), 1u);
    EXPECT_EQ(gm->Players()[0].ball, cue);
    EXPECT_EQ(gm->CurrentBall(), cue);
    EXPECT_EQ(cue->gameManager, gm);
    EXPECT_EQ(FlowOf(*gm).curHole, 1);
}

TEST_F(Roster, MultiplayerGivesEachPlayerTwoTintedBallsOfOneName) {
    Store(1, 2, {"Ann", "Bob"});
    LoadGame(GameScene::kCourseIntent);
    ASSERT_TRUE(gm->Multiplayer());
    ASSERT_EQ(gm->Players().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        std::string name = "Player" + std::to_string(i);
        int named = 0;
        // Counts by name among the direct children, since a search by name would give one object
        // and could not tell one ball from two.
        for (Transform* child : gm->courseParent->transform().children()) {
            named += child->gameObject()->name() == name ? 1 : 0;
        }
        EXPECT_EQ(named, 2) << name;
        EXPECT_EQ(gm->Players()[static_cast<std::size_t>(i)].ball->gameObject()->name(), name);
        EXPECT_EQ(gm->Players()[static_cast<std::size_t>(i)].ball->gameManager, gm);
    }
    EXPECT_EQ(gm->CurrentBall(), gm->Players()[0].ball);
    EXPECT_EQ(gm->ballsLeft(), 2);
    EXPECT_EQ(TurnLabel(), "Ann's Turn");
    EXPECT_TRUE(PlayOf(*gm).ui->playerTurnText->gameObject()->activeSelf());
    EXPECT_EQ(StrokeText(), "\nAnn's Stroke: <size=30>0</size>\nBob's Stroke: <size=30>0</size>");
}

TEST_F(Roster, ABallAtRestPassesTheTurnInMultiplayer) {
    Store(1, 2, {"Ann", "Bob"});
    LoadGame(GameScene::kCourseIntent);
    Ball* ann = gm->Players()[0].ball;
    // A ball that may not be shot and has no speed looks like one whose shot has just come to
    // rest, so a single frame is enough to pass the turn.
    ann->AllowShot(false);
    ann->rig->SetVelocity({0, 0});
    t.Step();
    EXPECT_EQ(gm->CurrentPlayer(), 1);
    EXPECT_EQ(TurnLabel(), "Bob's Turn");
}

TEST_F(Roster, TurnsSkipSunkPlayers) {
    Store(1, 3, {"A", "B", "C"});
    LoadGame(GameScene::kCourseIntent);
    // With player 1 sunk the turn goes from 0 to 2, then wraps past the end to 0.
    RosterTestAccess::Players(*gm)[1].sunkBall = true;
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 2);
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 0);

    RosterTestAccess::Players(*gm)[0].sunkBall = true;
    RosterTestAccess::Players(*gm)[1].sunkBall = false;
    RosterTestAccess::Players(*gm)[2].sunkBall = true;
    RosterTestAccess::SetTurn(*gm, 1);
    // The blank text shows that the label is written again even when the turn stays with the same
    // player.
    PlayOf(*gm).ui->playerTurnText->text = "";
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 1) << "the only player left keeps the turn";
    EXPECT_EQ(TurnLabel(), "B's Turn");

    RosterTestAccess::Players(*gm)[1].sunkBall = true;
    gm->NextPlayerTurn();
    EXPECT_EQ(gm->CurrentPlayer(), 1) << "with every ball sunk the turn stays";
}

TEST_F(Roster, APlayerCountBelowOneFallsBackToOnePlayer) {
    Store(1, 0);
    LoadGame(GameScene::kCourseIntent);
    EXPECT_FALSE(gm->Multiplayer());
    EXPECT_EQ(gm->playerCount(), 1);
    EXPECT_EQ(gm->Players()[0].ball, cue);
    EXPECT_TRUE(t.engine().log().Contains("PlayerCount 0 is below 1: playing with one player"));
}

TEST_F(Roster, SetPlayerStrokeLeavesExactlyTwo) {
    LoadGame();
    // Counts below and above 2 show that the stroke is set and not added to or merely raised: 0, 1
    // and 5 all become 2.
    for (int strokes : {0, 1, 5}) {
        gm->SetStroke(0, strokes);
        gm->SetPlayerStroke();
        EXPECT_EQ(gm->Players()[0].curStroke, 2);
    }
}

TEST_F(Roster, TabShowsAndHidesTheScoreboardEvenInOneFrame) {
    LoadGame(GameScene::kCourseIntent);
    GameObject* board = PlayOf(*gm).ui->scoreBoard;
    ASSERT_NE(board, nullptr);
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.text = "Tab";
    t.engine().input().Push(down);
    t.Step();
    EXPECT_TRUE(board->activeSelf());
    // The copy keeps the key's name, so press and release differ in their kind alone.
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    t.engine().input().Push(up);
    t.Step();
    EXPECT_FALSE(board->activeSelf());

    // Both in one frame: shown, then hidden, in that order.
    t.engine().input().Push(down);
    t.engine().input().Push(up);
    t.Step();
    EXPECT_FALSE(board->activeSelf());

    // The board is hidden at this point, so finding it still hidden after the press means that the
    // key was ignored.
    FlowOf(*gm).courseFinished = true;
    t.engine().input().Push(down);
    t.Step();
    EXPECT_FALSE(board->activeSelf()) << "a finished course ignores Tab";
}

TEST_F(Roster, TabInTheLevelModeWithoutAScoreboardDoesNothing) {
    LoadGame();
    // The case depends on there being no board. The frame with the key press then has to pass
    // without one, and without counting a stroke.
    ASSERT_EQ(t.scene().FindComponent<GameUI>("GameUI")->scoreBoard, nullptr);
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.text = "Tab";
    t.engine().input().Push(down);
    t.Step();
    EXPECT_EQ(gm->Players()[0].curStroke, 0);
}

TEST_F(Roster, TheLevelModeIgnoresTheCourseHandOver) {
    Store(1, 3, {"Ann", "Bob", "Cy"});
    t.engine().settings().SetString("Course", "Meadow");
    // A full hand-over for three players is stored, but no intent is given. That alone selects the
    // level mode, so the settings must not decide it, and they stay in place for a later course.
    LoadGame();
    EXPECT_FALSE(gm->Multiplayer());
    EXPECT_EQ(gm->playerCount(), 1);
    EXPECT_EQ(gm->CurrentBall(), cue);
    EXPECT_EQ(gm->courseHooks, nullptr) << "no course is played";
    EXPECT_EQ(t.engine().settings().GetInt("IsMultiplayer", 0), 1) << "the hand-over is kept";
}

}  // namespace
}  // namespace df
