// Every gentle template (the draws of levels 1-20) must be clearable by a
// player on the real table: the solver plays each from the break line with
// the play scene's bodies, three shots a target.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionSolver.h"

namespace df {
namespace {

const SectionLibrary& Shipped() {
    static SectionLibrary library = [] {
        SectionLibrary l;
        l.Load(std::filesystem::path(GameApp::DataDir()) / "sections");
        return l;
    }();
    return library;
}

class GentleSection : public ::testing::TestWithParam<int> {};

TEST_P(GentleSection, CanBeClearedFromTheBreakLine) {
    const SectionTemplate* section = Shipped().Get(GetParam());
    ASSERT_NE(section, nullptr);
    EXPECT_LE(section->targets.size(), 2u) << "gentle sections have one or two targets";
    SectionSolver solver(*section);
    SectionSolver::Result r = solver.Solve();
    ASSERT_TRUE(r.cleared) << "section " << GetParam() << " not cleared: best " << r.bestPocketed
                           << ", closest miss " << r.closestMiss << " after " << r.trials
                           << " trials";
    // Gentle: no target should need more than a pot and a setting-up shot.
    EXPECT_LE(r.shots(), 2 * static_cast<int>(section->targets.size()));
    std::printf(
        "section %02d: %d shot(s), first from x=%.2f at %.1f deg, power %.1f (%d trials)\n",
        GetParam(), r.shots(), static_cast<double>(r.startX),
        static_cast<double>(std::atan2(r.plan[0].direction.y, r.plan[0].direction.x) * 57.29578f),
        static_cast<double>(r.plan[0].power), r.trials);
}

INSTANTIATE_TEST_SUITE_P(GentleBand, GentleSection, ::testing::Range(0, 20));

}  // namespace
}  // namespace df
