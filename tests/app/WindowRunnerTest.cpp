#include <gtest/gtest.h>

#include "app/WindowRunner.h"

namespace df {
namespace {

TEST(WindowRunnerSteps, FixedStepsFollowRealTimeWithACappedCatchUp) {
    const double step = 1.0 / 60.0;
    struct Case {
        double start;    // accumulator before
        double elapsed;  // real seconds since the last display frame
        int steps;
        double left;  // accumulator after
    };
    const Case cases[] = {
        {0.0, step, 1, 0.0},           // 60 Hz display: one step a frame
        {0.0, step / 2, 0, step / 2},  // 120 Hz display: every other frame
        {step / 2, step / 2, 1, 0.0},
        {0.0, step * 2.5, 2, step / 2},              // a slow frame catches up
        {0.0, 1.0, WindowRunner::kMaxCatchUp, 0.0},  // a stall is dropped, not replayed
        {0.0, -1.0, 0, 0.0},                         // a clock going backwards runs nothing
    };
    for (const Case& c : cases) {
        double acc = c.start;
        EXPECT_EQ(WindowRunner::StepsDue(c.elapsed, step, WindowRunner::kMaxCatchUp, acc), c.steps)
            << c.elapsed;
        EXPECT_NEAR(acc, c.left, 1e-9) << c.elapsed;
    }
}

}  // namespace
}  // namespace df
