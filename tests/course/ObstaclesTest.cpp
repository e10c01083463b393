#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "course/Bumper.h"
#include "course/CourseFixture.h"
#include "course/CoursePlay.h"
#include "course/CourseSolver.h"
#include "course/Cup.h"
#include "course/HoleObstacles.h"
#include "course/HolePortals.h"
#include "course/ObstacleMotion.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using test::CourseFixture;

class Obstacles : public CourseFixture {
  protected:
    HoleObstacles* ObstaclesNow() { return PlayOf(*gm).ObstaclesOf(FlowOf(*gm).curHole); }
    Transform* Part(const char* name) {
        GameObject* hole = t.scene().Find("Hole 1");
        Transform* part = hole ? hole->transform().Find(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    // The largest speed the ball reaches over some frames, and its speed at the end.
    float FastestOver(int frames) {
        float fastest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            t.Step();
            fastest = std::max(fastest, BallOf(0)->rig->velocity().Magnitude());
        }
        return fastest;
    }
};

// A column of cells straight up from the tee: the obstacle at row 5, the cup far above.
std::vector<std::string> Column(char obstacle) {
    return {".........", "....C....", "...fff...",
            "...fff...", "...fff...", std::string("...f") + obstacle + "f...",
            "...fff...", "...fff...", "...fff...",
            "....T....", "........."};
}

TEST(ObstacleMotion, WindmillAndGateStandWhereTheFrameSays) {
    const struct {
        int frame;
        float degrees;
        float gate;
    } cases[] = {
        {0, 0.0f, -0.25f},     {45, 67.5f, 0.0f},   {60, 90.0f, 0.125f},   {90, 135.0f, 0.25f},
        {180, 270.0f, -0.25f}, {240, 0.0f, 0.125f}, {-60, 270.0f, 0.125f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ObstacleMotion::WindmillDegrees(c.frame), c.degrees, 1e-3f) << c.frame;
        EXPECT_NEAR(ObstacleMotion::GateOffset(c.frame), c.gate, 1e-4f) << c.frame;
    }
    // One turn in four seconds; the gate back where it started after three.
    EXPECT_NEAR(ObstacleMotion::WindmillSpin(), 90.0f, 1e-3f);
    EXPECT_NEAR(ObstacleMotion::GateOffset(ObstacleMotion::kPhaseFrames), -0.25f, 1e-5f);
    // Shut on the left at the start, open on the right; the other way half a period on.
    EXPECT_TRUE(ObstacleMotion::GateCovers(0, 0.25f, 0.1f));
    EXPECT_FALSE(ObstacleMotion::GateCovers(0, 0.8f, 0.1f));
    EXPECT_FALSE(ObstacleMotion::GateCovers(90, 0.2f, 0.1f));
    EXPECT_TRUE(ObstacleMotion::GateCovers(90, 0.75f, 0.1f));
}

TEST_F(Obstacles, TheWindmillTurnsWithTheHolesClockAndStandsStillBeforeIt) {
    Save(Draw("Mill", {Column('W'), Column('W')}));
    Play("Mill");
    t.Step(59);
    HoleObstacles* obstacles = ObstaclesNow();
    ASSERT_NE(obstacles, nullptr);
    EXPECT_TRUE(obstacles->moving());
    int clock = obstacles->clock();
    Transform* blades = Part("Windmill");
    EXPECT_NEAR(std::fmod(blades->localEulerAngles().z + 360.0f, 360.0f),
                ObstacleMotion::WindmillDegrees(clock), 1e-3f);
    EXPECT_GT(clock, 50);
    // The body turns with the picture.
    EXPECT_NEAR(std::fmod(blades->rotation() + 360.0f, 360.0f),
                ObstacleMotion::WindmillDegrees(clock), 1e-2f);
    // The second hole's mill waits for its hole.
    EXPECT_EQ(PlayOf(*gm).ObstaclesOf(2)->clock(), 0);
}

// Only the hole in play takes part in the frame: its cup and obstacles are on and every other
// hole's are off; the focus moves with play, and with the solver setting the hole straight.
TEST_F(Obstacles, OnlyTheHoleInPlayHasItsCupAndObstaclesOn) {
    Save(Draw("Mills", {Column('W'), Column('W'), Column('W')}));
    Play("Mills");
    t.Step(30);
    CoursePlay& play = PlayOf(*gm);
    auto on = [&](int hole) {
        return std::vector<bool>{play.CupOf(hole)->enabled(), play.ObstaclesOf(hole)->enabled()};
    };
    const std::vector<bool> yes{true, true};
    const std::vector<bool> no{false, false};
    EXPECT_EQ(on(1), yes);
    EXPECT_EQ(on(2), no);
    EXPECT_EQ(on(3), no);
    EXPECT_GT(play.ObstaclesOf(1)->clock(), 20);

    gm->SinkBall(0);
    EXPECT_EQ(on(2), yes) << "at once: the next hole's cup may take a ball this frame";
    EXPECT_EQ(on(1), no);
    EXPECT_EQ(play.ObstaclesOf(1)->clock(), 0) << "a hole left behind rests";
    t.Step(30);
    EXPECT_GT(play.ObstaclesOf(2)->clock(), 20);

    FlowOf(*gm).curHole = 3;
    t.Step();
    EXPECT_EQ(on(3), yes);
    EXPECT_EQ(on(2), no);
    EXPECT_EQ(play.ObstaclesOf(3)->clock(), 0) << "its first frame in play";
}

// The gate stops a ball rolling up its right half while the bar is there, and lets it by
// half a period later.
TEST_F(Obstacles, TheGateStopsABallWhileShutAndLetsItPassWhileOpen) {
    Save(Draw("Gate", {Column('G')}));
    Play("Gate");
    Vector3 below = HoleGrid::CellCentre(1, {4, 7});
    below.x += 0.3f * HoleGrid::kCellSize;  // up the right half of the cell
    float gateY = HoleGrid::CellCentre(1, {4, 5}).y;
    // The ball reaches the bar about three quarters of a second after it starts: at frame 90 the
    // bar covers the right half, at frame 180 (= 0) the left.
    const struct {
        int clock;
        bool passes;
    } cases[] = {{60, false}, {150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        ObstaclesNow()->SetClock(c.clock);
        Roll(0, below, {0, 6});
        float highest = below.y;
        for (int i = 0; i < 75; ++i) {
            t.Step();
            highest = std::max(highest, At(0).y);
        }
        EXPECT_EQ(highest > gateY + 0.3f, c.passes) << "highest " << highest;
        Settle(0);
    }
}

TEST_F(Obstacles, TheBumperKicksHarderThanItIsHitButNeverAboveTopSpeed) {
    Save(Draw("Bump", {Column('B')}));
    Play("Bump");
    Vector3 below = HoleGrid::CellCentre(1, {4, 7});
    for (float in : {4.0f, 9.0f, CourseRules::kBallTopSpeed}) {
        SCOPED_TRACE(in);
        Roll(0, below, {0, in});
        float arriving = 0.0f;  // the speed the frame before it turned back
        float leaving = 0.0f;
        for (int i = 0; i < 60 && leaving == 0.0f; ++i) {
            float before = BallOf(0)->rig->velocity().Magnitude();
            t.Step();
            if (BallOf(0)->rig->velocity().y < 0) {
                arriving = before;
                leaving = BallOf(0)->rig->velocity().Magnitude();
            }
        }
        ASSERT_GT(leaving, 0.0f) << "the ball came back";
        EXPECT_NEAR(leaving,
                    std::min(arriving * CourseRules::kBumperBounce, CourseRules::kBallTopSpeed),
                    0.05f * arriving)
            << "arriving at " << arriving;
        EXPECT_LE(leaving, CourseRules::kBallTopSpeed + 1e-3f);
        Settle(0);
    }
    Transform* bumper = Part("Bumper");
    EXPECT_GE(bumper->gameObject()->GetComponent<Bumper>()->hits(), 3);
}

// In through the lower portal, out of the upper one along its facing, as fast as it went in.
TEST_F(Obstacles, APortalPairCarriesTheBallWithItsSpeed) {
    Sketch hole = {".........", "....C....", "...fff...", "...fPf...", "...fff...", ".........",
                   "...fff...", "...fPf...", "...fff...", "....T....", "........."};
    Course course = Draw("Pair", {hole});
    // The upper portal faces right.
    for (Tile& tile : *(*course.holes)[0].tiles) {
        if (tile.spriteName == "Course_28" && tile.position.y > 0) {
            tile.rotation = 270;
        }
    }
    Save(course);
    Play("Pair");
    Vector3 lower = HoleGrid::CellCentre(1, {4, 7});
    Vector3 upper = HoleGrid::CellCentre(1, {4, 3});
    Roll(0, lower - Vector3{0, 0.6f, 0}, {0, 5});
    float speedIn = 0.0f;
    int frames = 0;
    while (!ObstaclesNow()->InPortal(0) && frames++ < 60) {
        speedIn = BallOf(0)->rig->velocity().Magnitude();
        t.Step();
    }
    ASSERT_TRUE(ObstaclesNow()->InPortal(0));
    speedIn = BallOf(0)->rig->velocity().Magnitude();
    t.Step(CourseRules::kPortalDelayFrames);
    EXPECT_TRUE(ObstaclesNow()->InPortal(0)) << "held for the delay";
    EXPECT_FALSE(BallOf(0)->canHit()) << "a ball inside a portal is still under way";
    t.Step();
    EXPECT_FALSE(ObstaclesNow()->InPortal(0));
    EXPECT_NEAR(Vector3::Distance(At(0), upper), 0.0f, 1e-4f);
    Vector2 out = BallOf(0)->rig->velocity();
    EXPECT_NEAR(out.Magnitude(), speedIn, 1e-3f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    EXPECT_GT(out.x, 0.0f) << "along the exit's facing";
    // It rolls on out of the mouth and is not taken back in.
    t.Step(30);
    EXPECT_FALSE(ObstaclesNow()->InPortal(0));
    EXPECT_GT(At(0).x, upper.x + 1.0f);
}

TEST(HolePortals, OnlyOnePairIsFineAndALoneOrThirdPortalIsReported) {
    const struct {
        std::vector<int> cells;
        bool reported;
    } cases[] = {{{}, false}, {{10, 60}, false}, {{10}, true}, {{10, 20, 60}, true}};
    for (const auto& c : cases) {
        CourseHole hole;
        hole.tiles.emplace();
        for (int i = 0; i < HoleGrid::kCells; ++i) {
            Tile tile;
            tile.position = HoleGrid::CellCentre(1, HoleGrid::CellOf(i));
            bool portal = std::find(c.cells.begin(), c.cells.end(), i) != c.cells.end();
            tile.spriteName = portal ? "Course_28" : "Course_1";
            hole.tiles->push_back(tile);
        }
        HolePortals portals = HolePortals::Of(HoleLayout::From(hole, 1));
        EXPECT_EQ(!portals.Problem().empty(), c.reported) << c.cells.size() << " portals";
        if (c.cells.size() >= 2) {
            EXPECT_EQ(portals.PartnerOf(0), 1u);
            EXPECT_EQ(portals.PartnerOf(1), 0u);
        }
        if (c.cells.size() == 3) {
            EXPECT_FALSE(portals.PartnerOf(2)) << "the third plays as fairway";
        }
    }
}

// A picture of a hole (the course sheet's) builds the parts without a course and poses them at
// the clock it is given; running frames carries no ball and moves nothing.
TEST(HoleObstaclesPicture, PartsStandWhereTheClockPutsThemWithoutACourse) {
    test::TestEngine t;
    CourseHole hole;
    hole.tiles.emplace();
    for (int i = 0; i < HoleGrid::kCells; ++i) {
        Tile tile;
        tile.position = HoleGrid::CellCentre(1, HoleGrid::CellOf(i));
        tile.spriteName = i == 40 ? "Course_25" : i == 58 ? "Course_26" : "Course_1";
        hole.tiles->push_back(tile);
    }
    HoleObstacles* parts = nullptr;
    t.Load("Picture", [&](Scene& scene) {
        GameObject* object = scene.CreateObject("Hole");
        parts = HoleObstacles::Build(scene, *object, HoleLayout::From(hole, 1), nullptr);
    });
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(parts->moving());
    parts->SetClock(70);
    t.Step(5);
    Transform* blades = t.scene().Find("Hole")->transform().Find("Windmill");
    ASSERT_NE(blades, nullptr);
    EXPECT_NEAR(blades->localEulerAngles().z, ObstacleMotion::WindmillDegrees(70), 1e-3f);
    EXPECT_EQ(parts->clock(), 70);
}

}  // namespace
}  // namespace df
