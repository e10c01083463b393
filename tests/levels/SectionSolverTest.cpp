// The solver plays sections with the play table's own bodies: its judging
// must match the pocket's, its plans must replay to a cleared section within
// the budget, and a sample of the shipped templates from every draw band
// must be clearable.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionSolver.h"

namespace df {
namespace {

using T = SectionTemplate;
using Solver = SectionSolver;

const SectionLibrary& Shipped() {
    static SectionLibrary library = [] {
        SectionLibrary l;
        l.Load(std::filesystem::path(GameApp::DataDir()) / "sections");
        return l;
    }();
    return library;
}

SectionTemplate Layout(const std::string& text) {
    auto r = SectionLibrary::Read(text, "section_98.txt", 98);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.errors.front().ToString());
    return r.section;
}

Solver::Table StartOf(const SectionTemplate& s) {
    Solver::Table table;
    table.cue = {0.0f, T::kBreakLineY};
    for (const auto& t : s.targets) {
        table.targets.push_back(t.position);
    }
    return table;
}

// Plays a plan again shot by shot, checking the rules a player is held to:
// the first shot from the break line, later ones from where the cue disc
// rests, at most three shots a target, nothing lost into a hole.
void ExpectPlanClears(Solver& solver, const Solver::Result& result) {
    ASSERT_TRUE(result.cleared);
    ASSERT_FALSE(result.plan.empty());
    Solver::Table table = StartOf(solver.section());
    const Solver::Shot& first = result.plan.front();
    EXPECT_FLOAT_EQ(first.from.y, T::kBreakLineY);
    EXPECT_LE(std::abs(first.from.x), Solver::kBreakReach + 1e-4f);
    EXPECT_FLOAT_EQ(result.startX, first.from.x);
    int sincePot = 0;
    for (std::size_t i = 0; i < result.plan.size(); ++i) {
        const Solver::Shot& shot = result.plan[i];
        if (i > 0) {
            EXPECT_NEAR(shot.from.x, table.cue.x, 1e-5f) << "shot " << i;
            EXPECT_NEAR(shot.from.y, table.cue.y, 1e-5f) << "shot " << i;
        }
        EXPECT_GE(shot.power, Solver::kMinPower);
        EXPECT_LE(shot.power, Solver::kMaxPower);
        EXPECT_NEAR(shot.direction.Magnitude(), 1.0f, 1e-4f);
        Solver::Outcome o = solver.Play(table, shot);
        ASSERT_FALSE(o.failed) << "shot " << i << " lost a disc";
        ++sincePot;
        ASSERT_LE(sincePot, Solver::kShotBudget) << "shot " << i << " is over the budget";
        if (o.pocketed > 0) {
            sincePot = 0;
        }
        table = o.after;
    }
    EXPECT_TRUE(table.targets.empty()) << table.targets.size() << " target(s) left";
}

// ---- judging one shot ----

struct JudgeCase {
    const char* what;
    Vector2 from;
    Vector2 toward;
    float power;
    int pocketed;
    bool failed;
    bool cuePocketed;
    bool hazard;
};

class SolverJudging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(SolverJudging, CountsDropsAndFailuresAsThePocketDoes) {
    const JudgeCase& c = GetParam();
    SectionTemplate s = Layout(
        "target 0 0.5\n"
        "pocket 0 2.2\n"
        "hazard 1.6 -1.6\n");
    Solver solver(s);
    Solver::Table table;
    table.cue = c.from;
    table.targets = {{0.0f, 0.5f}};
    Solver::Outcome o = solver.Play(table, {c.from, (c.toward - c.from).Normalized(), c.power});
    EXPECT_EQ(o.pocketed, c.pocketed) << c.what;
    EXPECT_EQ(o.failed, c.failed) << c.what;
    EXPECT_EQ(o.cuePocketed, c.cuePocketed) << c.what;
    EXPECT_EQ(o.hazard, c.hazard) << c.what;
    EXPECT_EQ(o.after.targets.size(), static_cast<std::size_t>(1 - c.pocketed)) << c.what;
    EXPECT_GT(o.frames, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, SolverJudging,
    ::testing::Values(
        JudgeCase{"straight pot", {0, -1.5f}, {0, 0.5f}, 14.0f, 1, false, false, false},
        JudgeCase{"too soft to reach", {0, -1.5f}, {0, 0.5f}, 4.0f, 0, false, false, false},
        JudgeCase{"cue into the hazard", {0, -0.5f}, {1.6f, -1.6f}, 12.0f, 0, true, false, true},
        JudgeCase{"cue into the pocket", {-1.6f, 2.2f}, {0, 2.2f}, 9.0f, 0, true, true, false}));

TEST(SectionSolver, ShotsAsSpeedsMatchThePointerImpulse) {
    // 25 x power x frame time on a disc of mass 1.
    EXPECT_FLOAT_EQ(Solver::SpeedOf(30.0f), 12.5f);
    EXPECT_FLOAT_EQ(Solver::SpeedOf(16.5f), 6.875f);
}

// ---- searching ----

TEST(SectionSolver, FindsNoWayIntoAWalledOffPocketAndSpendsNoQuietShotWithOneLeft) {
    SectionTemplate s = Layout(
        "target 0 0.5\npocket 0 3.0\n"
        "wall -2.45 2.3 2.45 2.3 0.2\n");
    Solver::Options options;
    options.maxTrials = 800;
    Solver solver(s, options);
    Solver::Result r = solver.Solve();
    EXPECT_FALSE(r.cleared);
    EXPECT_TRUE(r.plan.empty());
    EXPECT_EQ(r.bestPocketed, 0);
    // The wall keeps the disc's edge at least a wall's width off the pocket.
    EXPECT_GT(r.closestMiss, 0.2f);
    EXPECT_LT(r.closestMiss, 5.0f);
    // With shots to spare it keeps looking through quiet shots to the cap...
    EXPECT_EQ(r.trials, options.maxTrials);
    EXPECT_GT(r.frames, 0);
    // ...with the last shot of the budget only pots count, so it stops short.
    Solver::Result last = solver.SolveFrom(StartOf(s), true, 1);
    EXPECT_FALSE(last.cleared);
    EXPECT_GT(last.trials, 0);
    EXPECT_LT(last.trials, options.maxTrials);
}

TEST(SectionSolver, PotsFirstWithTheLastShotOfTheBudget) {
    SectionTemplate s = Layout("target 0 0\ntarget -1.5 1.5\npocket 0 2.9\n");
    Solver::Options options;
    options.maxTrials = 3000;
    for (int shotsLeft : {1, 2, 3}) {
        Solver solver(s, options);
        Solver::Result r = solver.SolveFrom(StartOf(s), true, shotsLeft);
        ASSERT_TRUE(r.cleared) << shotsLeft;
        // Replay the shots up to the first pot: there are at most shotsLeft of them.
        Solver::Table table = StartOf(s);
        int before = 0;
        for (const Solver::Shot& shot : r.plan) {
            Solver::Outcome o = solver.Play(table, shot);
            ASSERT_FALSE(o.failed);
            ++before;
            table = o.after;
            if (o.pocketed > 0) {
                break;
            }
        }
        EXPECT_LE(before, shotsLeft);
    }
}

TEST(SectionSolver, SinksTheCueDiscForTheBonusShot) {
    SectionTemplate s = Layout("target 1.5 0\npocket -1.0 2.5\nhazard 0.4 1.0\n");
    Solver solver(s);
    std::optional<Solver::Shot> shot = solver.BonusShot({0.0f, T::kBreakLineY});
    ASSERT_TRUE(shot.has_value());
    Solver::Table table;
    table.cue = {0.0f, T::kBreakLineY};
    Solver::Outcome o = solver.Play(table, *shot);
    EXPECT_TRUE(o.cuePocketed);
    EXPECT_FALSE(o.hazard);
}

TEST(SectionSolver, IsDeterministic) {
    const SectionTemplate* s = Shipped().Get(28);
    ASSERT_NE(s, nullptr);
    Solver a(*s);
    Solver b(*s);
    Solver::Result ra = a.Solve();
    Solver::Result rb = b.Solve();
    ASSERT_EQ(ra.cleared, rb.cleared);
    ASSERT_EQ(ra.plan.size(), rb.plan.size());
    for (std::size_t i = 0; i < ra.plan.size(); ++i) {
        EXPECT_EQ(ra.plan[i].from, rb.plan[i].from);
        EXPECT_EQ(ra.plan[i].direction, rb.plan[i].direction);
        EXPECT_EQ(ra.plan[i].power, rb.plan[i].power);
    }
    EXPECT_EQ(ra.trials, rb.trials);
    EXPECT_EQ(ra.frames, rb.frames);
}

// ---- the shipped templates ----

class ShippedSample : public ::testing::TestWithParam<int> {};

TEST_P(ShippedSample, IsClearedWithinTheBudget) {
    const SectionTemplate* s = Shipped().Get(GetParam());
    ASSERT_NE(s, nullptr) << "section " << GetParam() << " missing or broken";
    Solver solver(*s);
    Solver::Result r = solver.Solve();
    ASSERT_TRUE(r.cleared) << "section " << GetParam() << ": best " << r.bestPocketed << " of "
                           << s->targets.size() << ", closest miss " << r.closestMiss;
    EXPECT_LE(r.shots(), Solver::kShotBudget * static_cast<int>(s->targets.size()));
    ExpectPlanClears(solver, r);
}

// Gentle (levels 1-20), harder (21-50) and hardest (51-100) draws.
INSTANTIATE_TEST_SUITE_P(Bands, ShippedSample, ::testing::Values(4, 15, 22, 28, 38, 58, 65, 90));

}  // namespace
}  // namespace df
