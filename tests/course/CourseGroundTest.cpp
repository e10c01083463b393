/*
 * Plays small sketched courses in the real course scene and checks what a rolling ball does on
 * them: dropping or lipping out, sounds, water, walls, surfaces, boost arrows, the stroke cap and
 * the passing of turns. Each test draws a course, saves it to the scratch directory, loads it with
 * Play and launches a ball with Roll, then steps frames and reads the flow, players, sounds or UI.
 * The order matters: Play sets the gm and ui that the helpers use, and SetStroke has to come
 * before a roll that should end in the cup, because a ball with no stroke is not taken.
 */
#include <cmath>

#include "course/CourseFixture.h"
#include "course/CourseRules.h"
#include "course/WaterSplash.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/SoundManager.h"
#include "support/CoursePlayOf.h"
#include "support/RosterTestAccess.h"

namespace df {
namespace {

class Ground : public test::CourseFixture {
  protected:
    // Holes are numbered from 1 but stored from 0, so Cup(1) reads entry 0. The position comes
    // from the course the running scene holds, so Play has to come first.
    Vector3 Cup(int hole = 1) { return (*FlowOf(*gm).course->holes)[hole - 1].holePosition; }
    Vector3 Tee(int hole = 1) { return (*FlowOf(*gm).course->holes)[hole - 1].ballStartPosition; }
};

TEST_F(Ground, ASlowBallDropsAndAFastOneLipsOut) {
    Save(Draw("Lanes", {Lane(), Lane()}));
    struct Case {
        float speed;
        bool drops;
    };
    // The scene is loaded afresh for each speed, so a drop in one case cannot carry its hole or
    // score into the next. The limit being tested lies somewhere between 4.5 and 8.
    for (Case c : {Case{1.0f, true}, Case{4.5f, true}, Case{8.0f, false}, Case{12.0f, false}}) {
        SCOPED_TRACE(c.speed);
        Play("Lanes");
        gm->SetStroke(0, 2);
        // Rolling across the cup from just below it.
        Roll(0, Cup() - Vector3(0, 0.2f, 0), {0, c.speed});
        t.Step(3);
        // A one-player drop moves straight on to hole 2 with the two strokes as the score. A ball
        // that lips out stays on hole 1, its score still 0.
        EXPECT_EQ(FlowOf(*gm).curHole, c.drops ? 2 : 1);
        EXPECT_EQ(gm->Players()[0].scores[0], c.drops ? 2 : 0);
    }
}

TEST_F(Ground, AFirstStrokeDropIsAHoleInOneOverItsScoreWord) {
    Save(Draw("Lanes", {Lane(), Lane()}));
    struct Case {
        int strokes;
        bool ace;
        const char* word;
    };
    // Draw gives each hole par 3 by default, so one stroke is two under, an Eagle, and two strokes
    // are one under, a Birdie. The ace must show its own line as well as the score word.
    for (Case c : {Case{1, true, "Eagle"}, Case{2, false, "Birdie"}}) {
        SCOPED_TRACE(c.strokes);
        Play("Lanes");
        gm->SetStroke(0, c.strokes);
        Roll(0, Cup() - Vector3(0, 0.2f, 0), {0, 1.0f});
        t.Step(3);
        ASSERT_EQ(FlowOf(*gm).curHole, 2);
        EXPECT_EQ(gm->Players()[0].scores[0], c.strokes) << "the score is the strokes";
        const std::string& pop = ui->holeScoreText->text;
        EXPECT_EQ(pop.find("Hole in one!") != std::string::npos, c.ace) << pop;
        EXPECT_NE(pop.find(c.word), std::string::npos) << pop;
        GameObject* burst = t.scene().Find("HoleInOneBurst");
        // The burst may be absent when there was no ace, so a null result counts as not playing;
        // for the ace it must exist and be running.
        EXPECT_EQ(burst && burst->GetComponent<ParticleSystem>()->isPlaying(), c.ace);
    }
}

// Each happening of a roll is heard: the cup, its rim, sand, boost arrows, walls by how hard.
TEST_F(Ground, TheCourseIsHeard) {
    Sketch hole = Lane();
    // Row 9 holds the tee and rows count downwards, so a ball going up the lane meets the sand in
    // row 7 before the arrows in row 5.
    hole[7][4] = 's';
    hole[5][4] = 'b';
    Save(Draw("Sounds", {hole, Lane()}));
    Play("Sounds");
    auto* sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    ASSERT_TRUE(sounds);
    auto heard = [&](AudioSource* source, const AudioClip* clip) {
        return source->playingClip() == clip;
    };
    // Up the lane: sand first, then the arrows.
    Roll(0, Tee() + Vector3(0, 0.6f, 0), {0, 9});
    // Minus one stands for not heard yet. The loop keeps the first frame of each sound and ends
    // once it has both, so a boost that never sounds stays at -1 and fails the comparison with
    // sand.
    int sand = -1;
    int boost = -1;
    for (int i = 0; i < 120 && (sand < 0 || boost < 0); ++i) {
        t.Step();
        if (sand < 0 && heard(sounds->audioSourceGround, sounds->sandSound)) {
            sand = i;
        }
        if (boost < 0 && heard(sounds->audioSourceGround, sounds->boostSound)) {
            boost = i;
        }
    }
    EXPECT_GE(sand, 0) << "sand";
    EXPECT_GT(boost, sand) << "then the boost";

    // Across the cup too fast: the rim rings; then a slow one drops with the cup's sound.
    // Balls that were shot: the cup takes nothing before a stroke.
    Play("Sounds");
    gm->SetStroke(0, 1);
    Roll(0, Cup() - Vector3(0.35f, 0, 0), {9, 0});
    t.Step(4);
    // Play loads the scene again, so the sound manager has to be looked up anew after each one; a
    // pointer from the previous load must not be reused.
    sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    EXPECT_TRUE(heard(sounds->audioSourceGround, sounds->lipOutSound));
    Play("Sounds");
    sounds = t.scene().FindComponent<SoundManager>("SoundManager");
    gm->SetStroke(0, 2);  // not a hole in one, whose chime would follow the drop
    Roll(0, Cup() - Vector3(0, 0.2f, 0), {0, 1});
    t.Step(3);
    EXPECT_TRUE(heard(sounds->audioSouceFS, sounds->cupSound));

    // A wall met softly is quieter than one met hard.
    float loudness[2] = {};
    for (int k = 0; k < 2; ++k) {
        Play("Sounds");
        sounds = t.scene().FindComponent<SoundManager>("SoundManager");
        Roll(0, Tee() + Vector3(0.2f, 0, 0), {k == 0 ? 1.5f : 14.0f, 0});
        // The count is taken before stepping and the loop stops at the first new hit, so the
        // volume read below belongs to that first impact and not to a later, weaker rebound.
        int plays = sounds->audioSouceHit->playCount();
        for (int i = 0; i < 60 && sounds->audioSouceHit->playCount() == plays; ++i) {
            t.Step();
        }
        ASSERT_GT(sounds->audioSouceHit->playCount(), plays) << "the wall was hit";
        loudness[k] = sounds->audioSouceHit->volume;
    }
    EXPECT_LT(loudness[0], loudness[1] * 0.5f);
}

TEST_F(Ground, AMultiplayerDropPassesTheTurnOnce) {
    Save(Draw("Lanes", {Lane(), Lane()}));
    Play("Lanes", {"A", "B", "C"});
    gm->SetStroke(0, 1);
    Roll(0, Cup() - Vector3(0, 0.1f, 0), {0, 0.5f});
    // Thirty frames are far more than the drop needs. With three players, a turn passed twice
    // would show as player 2 instead of 1.
    t.Step(30);
    EXPECT_TRUE(gm->Players()[0].sunkBall);
    EXPECT_EQ(gm->CurrentPlayer(), 1);
}

TEST_F(Ground, ABallOnlyDropsAfterAStroke) {
    Course course = Draw("Teed", {Lane(), Lane()});
    CourseHole& first = (*course.holes)[0];
    // The tee is moved to within 0.1 of the cup before saving, so the balls start inside the cup's
    // reach without having been shot.
    first.ballStartPosition = first.holePosition + Vector3(0.1f, 0, 0);
    Save(course);
    Play("Teed", {"A", "B"});
    t.Step(60);
    EXPECT_EQ(FlowOf(*gm).curHole, 1);
    for (const Player& p : gm->Players()) {
        EXPECT_FALSE(p.sunkBall) << "no ball resting on its tee is taken";
    }
    // The same ball, once shot, is the cup's like any other.
    gm->SetStroke(0, 1);
    // This starts from the same spot and even rolls away from the cup, so the stroke is what makes
    // the difference from the first half.
    Roll(0, Tee(), {0.2f, 0});
    t.Step(30);
    EXPECT_TRUE(gm->Players()[0].sunkBall);
    EXPECT_EQ(gm->Players()[0].scores[0], 1);
}

TEST_F(Ground, WaterPutsTheBallBackWhereTheShotStartedForAStroke) {
    Sketch hole = Lane();
    hole[5][4] = 'w';
    Save(Draw("Pond", {hole}));
    Play("Pond", {"A", "B"});
    Vector3 start = Tee() + Vector3(0, 1.5f, 0);
    BallOf(0)->transform().SetLocalPosition(start);
    t.Step();  // at rest here: this is where the shot starts
    // One stroke for the shot plus one for the water gives the 2 expected below.
    gm->SetStroke(0, 1);
    Roll(0, start, {0, 6});
    Settle(0);
    EXPECT_EQ(At(0), start);
    EXPECT_EQ(gm->Players()[0].curStroke, 2);
    EXPECT_EQ(gm->CurrentPlayer(), 1) << "the shot ended; the next player goes";
    // Seen going back first: a splash, the word, the ball's picture on its way; then the count.
    GameObject* splash = t.scene().Find("WaterDrops");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(ui->waterText->gameObject()->activeSelf());
    EXPECT_EQ(ui->waterText->text, "Water! +1");
    EXPECT_FALSE(BallOf(0)->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    GameObject* ghost = t.scene().Find("WaterGhost");
    ASSERT_TRUE(ghost) << "the ball's picture on its way back";
    // The player's count is already 2 here, but the label must hold back the new number until the
    // ball's picture has returned.
    EXPECT_NE(ui->strokeLines[0]->text, "A's Stroke: <size=30>2</size>");
    // Steps run at 60 a second, so this covers the whole return, with two spare frames for the
    // truncated product and the final update.
    t.Step(static_cast<int>(WaterSplash::kReturnSeconds * 60) + 2);
    EXPECT_TRUE(BallOf(0)->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_EQ(ui->strokeLines[0]->text, "A's Stroke: <size=30>2</size>");
    t.Step(60);
    EXPECT_FALSE(ui->waterText->gameObject()->activeSelf());
}

TEST_F(Ground, WallsHoldTheBallIn) {
    // Only a block of three by three cells is ground. Cells are 1.5 wide and the block is centred
    // on the origin, so its walls stand at 2.25 on each side, and the ball's centre must stay one
    // radius inside that.
    Sketch box(HoleGrid::kRows, std::string(HoleGrid::kColumns, '.'));
    for (int r = 4; r <= 6; ++r) {
        box[static_cast<std::size_t>(r)] = "...fff...";
    }
    box[4][4] = 'C';
    box[5][4] = 'T';
    Save(Draw("Box", {box}));
    const Vector2 shots[] = {{12, 0}, {-12, 0}, {0, -12}, {9, 9}, {-9, -8}, {3, -12}};
    for (Vector2 v : shots) {
        SCOPED_TRACE(std::to_string(v.x) + "," + std::to_string(v.y));
        Play("Box");
        Roll(0, Tee() + Vector3(0, -0.5f, 0), v);
        // The position is checked after every step, so a ball that slips through a wall for even
        // one frame is caught. No stroke is set, so the cup inside the box cannot end the roll.
        for (int i = 0; i < 240; ++i) {
            t.Step();
            Vector3 at = At(0);
            ASSERT_LT(std::fabs(at.x), 2.25f - CourseRules::kBallRadius + 0.02f);
            ASSERT_LT(std::fabs(at.y), 2.25f - CourseRules::kBallRadius + 0.02f);
        }
    }
}

TEST_F(Ground, EachSurfaceSlowsTheBallByItsOwnMeasure) {
    // One hole of each ground, the ball sent up the middle at one speed.
    Save(Draw("Grounds", {Filled('g'), Filled('f'), Filled('r'), Filled('s')}));
    Play("Grounds");
    // Starts above any possible roll so that the first hole passes; after that each surface must
    // stop the ball sooner than the one before, in the order green, fairway, rough, sand.
    float last = 1e9f;
    for (int hole = 1; hole <= 4; ++hole) {
        FlowOf(*gm).curHole = hole;
        // One cell to the right of the tee, so the ball runs up beside the cup's column instead of
        // over the cup.
        Vector3 from = Tee(hole) + Vector3(1.5f, 0, 0);
        Roll(0, from, {0, 5});
        Settle(0);
        float rolled = At(0).y - from.y;
        EXPECT_LT(rolled, last) << "hole " << hole;
        EXPECT_GT(rolled, 0.5f);
        last = rolled;
    }
}

// The bounce the ball meets off a wall is the walls' own, at any speed the game shoots.
TEST_F(Ground, AWallReturnsTheBallAtTheWallsBounce) {
    Sketch lane(HoleGrid::kRows, std::string(HoleGrid::kColumns, '.'));
    lane[5] = ".fffffff.";
    lane[5][1] = 'C';
    lane[5][4] = 'T';
    Save(Draw("Bounce", {lane}));
    for (float speed : {7.0f, 10.0f, 14.0f}) {
        SCOPED_TRACE(speed);
        Play("Bounce");
        Roll(0, Tee(), {speed, 0});
        float before = 0.0f;
        float after = 0.0f;
        // The speed is sampled on both sides of each step, and the step in which it turns from
        // right to left is the bounce. A ball going 10 before and 6 after would give a ratio of
        // 0.6. The tolerance leaves room for the slowing within that one frame.
        for (int i = 0; i < 240 && after == 0.0f; ++i) {
            float vx = BallOf(0)->rig->velocity().x;
            t.Step();
            float next = BallOf(0)->rig->velocity().x;
            if (vx > 0 && next < 0) {
                before = vx;
                after = -next;
            }
        }
        ASSERT_GT(before, 0.0f) << "the ball never met the wall";
        EXPECT_NEAR(after / before, CourseRules::kWallBounce, 0.04f);
    }
}

// A creeping ball settles within half a second of slowing to a crawl, and the turn passes with it.
TEST_F(Ground, ACrawlingBallSettlesAndPassesTheTurnWithinHalfASecond) {
    Save(Draw("Green", {Filled('g'), Filled('r')}));
    for (int hole : {1, 2}) {
        SCOPED_TRACE(hole);
        Play("Green", {"A", "B"});
        FlowOf(*gm).curHole = hole;
        Roll(0, Tee(hole) + Vector3(1.5f, 0, 0), {0, 2.5f});
        int crawlFrom = -1;
        int frame = 0;
        // The frame counter still advances after the step that passes the turn. If the crawl is
        // first seen at index 100 and the turn passes at index 129, the loop ends with 130 and the
        // difference is exactly the 30 allowed.
        for (; frame < 600 && gm->CurrentPlayer() == 0; ++frame) {
            t.Step();
            if (crawlFrom < 0 &&
                BallOf(0)->rig->velocity().Magnitude() < CourseRules::kCrawlSpeed) {
                crawlFrom = frame;
            }
        }
        ASSERT_GE(crawlFrom, 0);
        EXPECT_TRUE(BallOf(0)->canHit());
        EXPECT_EQ(gm->CurrentPlayer(), 1);
        EXPECT_LE(frame - crawlFrom, 30) << "frames from a crawl to the next turn";
    }
}

TEST_F(Ground, BoostArrowsPushUpToTheirCap) {
    Sketch hole = Filled('f');
    for (int r = 3; r <= 8; ++r) {
        hole[static_cast<std::size_t>(r)][2] = 'b';
    }
    Save(Draw("Boost", {hole}));
    Play("Boost");
    Vector3 onArrows = HoleGrid::CellCentre(1, {2, 8});
    Roll(0, onArrows, {0, 1});
    t.Step(20);
    float speed = BallOf(0)->rig->velocity().y;
    // The ball set off at 1, so going faster than 5 after twenty frames can only come from the
    // arrows under it.
    EXPECT_GT(speed, 5.0f);
    t.Step(60);
    EXPECT_LE(BallOf(0)->rig->velocity().Magnitude(), CourseRules::kBoostSpeedCap + 0.6f);
}

TEST_F(Ground, AHoleEndsAtTheStrokeCapCountedAsTheCap) {
    Sketch hole = Lane();
    hole[6][4] = 'w';
    Save(Draw("Cap", {hole, Lane()}));
    for (int strokes : {9, 10}) {
        SCOPED_TRACE(strokes);
        Play("Cap");
        gm->SetStroke(0, strokes);
        // The last shot found the water: the penalty may go past the cap.
        Roll(0, HoleGrid::CellCentre(1, {4, 6}), {0, 1});
        t.Step(3);
        // The penalty is one stroke, so the two cases come to 10 and 11. A total at or past the
        // cap ends the hole, and the score is the cap itself even when the count went beyond it.
        bool capped = strokes + CourseRules::kWaterPenaltyStrokes >= CourseRules::kStrokeCap;
        EXPECT_EQ(FlowOf(*gm).curHole, capped ? 2 : 1);
        EXPECT_EQ(gm->Players()[0].scores[0], capped ? CourseRules::kStrokeCap : 0);
    }
}

TEST_F(Ground, BallsPassThroughEachOther) {
    Save(Draw("Lanes", {Lane()}));
    Play("Lanes", {"A", "B"});
    Roll(0, Tee() - Vector3(0, 0.0f, 0), {0, 6});
    // Read before any step and compared exactly afterwards, so even a slight nudge from the
    // passing ball would fail the test.
    Vector3 other = At(1);
    t.Step(60);
    EXPECT_EQ(At(1), other);
    EXPECT_GT(At(0).y, other.y + 2.0f);
}

}  // namespace
}  // namespace df
