#include <gtest/gtest.h>

#include <cmath>

#include "course/ShotNoise.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

namespace df {
namespace {

struct Spread {
    float worstDegrees = 0.0f;
    float worstPace = 0.0f;  // largest share the power was off
    float meanPace = 0.0f;
};

// How kind `kind` spoils a half-power shot straight up from `toCup` units away.
Spread SpreadOf(int kind, float toCup) {
    Random random(11);
    Spread s;
    constexpr int kShots = 4000;
    for (int i = 0; i < kShots; ++i) {
        CourseSolver::Shot planned{{0, 0}, {0, 1}, 15.0f, 0.0f};
        CourseSolver::Shot shot = ShotNoise::Spoil(planned, kind, toCup, random);
        float degrees = std::abs(std::atan2(shot.direction.x, shot.direction.y)) * Mathf::kRad2Deg;
        float pace = std::abs(shot.power / planned.power - 1.0f);
        s.worstDegrees = std::max(s.worstDegrees, degrees);
        s.worstPace = std::max(s.worstPace, pace);
        s.meanPace += pace / kShots;
    }
    return s;
}

TEST(ShotNoise, LooserLevelsMissMoreButNoShotIsWild) {
    for (float toCup : {1.0f, 8.0f}) {
        SCOPED_TRACE(toCup);
        Spread easy = SpreadOf(1, toCup);
        Spread fair = SpreadOf(2, toCup);
        Spread sharp = SpreadOf(3, toCup);
        EXPECT_GT(easy.meanPace, fair.meanPace);
        EXPECT_GT(fair.meanPace, sharp.meanPace);
        EXPECT_GT(easy.worstDegrees, fair.worstDegrees);
        EXPECT_GT(fair.worstDegrees, sharp.worstDegrees);
        // Bell-shaped and clipped: the worst of thousands of shots stays near the plan.
        EXPECT_LT(easy.worstDegrees, 8.0f);
        EXPECT_LT(easy.worstPace, 0.9f);
    }
    Spread person = SpreadOf(0, 8.0f);
    EXPECT_EQ(person.worstDegrees, 0.0f);
    EXPECT_EQ(person.worstPace, 0.0f);
}

TEST(ShotNoise, ThePaceIsMisjudgedMoreFromFurtherAway) {
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_GT(SpreadOf(kind, 8.0f).meanPace, 1.5f * SpreadOf(kind, 1.0f).meanPace);
        // The aim is off by the same angle either way: the miss sideways grows with the way.
        EXPECT_NEAR(SpreadOf(kind, 8.0f).worstDegrees, SpreadOf(kind, 1.0f).worstDegrees, 1e-4f);
    }
}

TEST(ShotNoise, APlanWithoutALineAimsAtTheCup) {
    CourseTurn turn{0, 1, 2, {1, 1}, 30.0f};
    CourseSolver::Shot shot = ShotNoise::FromPlan({}, turn, {4, 5});
    EXPECT_NEAR(shot.direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(shot.direction.y, 0.8f, 1e-5f);
    EXPECT_EQ(shot.from, turn.at);
    EXPECT_EQ(shot.spin, 30.0f);
    CourseSolver::Result plan;
    plan.bestLine = {{{1, 1}, {1, 0}, 7.0f, 0.0f}, {{2, 1}, {0, 1}, 9.0f, 0.0f}};
    EXPECT_EQ(ShotNoise::FromPlan(plan, turn, {4, 5}).power, 7.0f) << "the first shot of the way";
    plan.sunk = true;
    plan.shots = {{{1, 1}, {0, -1}, 12.0f, 0.0f}};
    EXPECT_EQ(ShotNoise::FromPlan(plan, turn, {4, 5}).power, 12.0f) << "a drop beats the way";
}

}  // namespace
}  // namespace df
