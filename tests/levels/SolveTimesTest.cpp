/*
 * Checks that solve times survive a save and a reload, that unusable lines in the times file are
 * dropped one by one, and that SlowestFirst puts templates without a time ahead of the timed ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "levels/SolveTimes.h"
#include "support/TestEngine.h"

namespace df {
namespace {

TEST(SolveTimes, KeepsTimesAcrossRunsAndSkipsWhatItCannotRead) {
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "times";
    EXPECT_FALSE(SolveTimes::Load(file).Get(3));  // no file yet
    std::ofstream(file) << "3 1.5\n7 0.25\nnot a line\n9 -1\n4 2 extra\n12 nan\n-2 1\n5 0.5";
    SolveTimes times = SolveTimes::Load(file);
    EXPECT_EQ(times.Get(3), 1.5);
    EXPECT_EQ(times.Get(7), 0.25);
    EXPECT_EQ(times.Get(5), 0.5);
    // Dropped in turn for a negative time, a third field, a time that is not a number and a
    // negative template number. Template 5 is still read, although its line has no newline.
    for (int skipped : {9, 4, 12, -2}) {
        EXPECT_FALSE(times.Get(skipped)) << skipped;
    }
    times.Set(8, 3.0);
    times.Set(3, 0.75);
    ASSERT_TRUE(times.Save(file));
    SolveTimes again = SolveTimes::Load(file);
    EXPECT_EQ(again.Get(8), 3.0);
    EXPECT_EQ(again.Get(3), 0.75);
    EXPECT_EQ(again.Get(7), 0.25);
}

TEST(SolveTimes, StartsUntimedTemplatesThenTheSlowest) {
    SectionLibrary library;
    ASSERT_TRUE(library.Load(std::filesystem::path(GameApp::DataDir()) / "sections"));
    SolveTimes times;
    times.Set(10, 0.1);
    times.Set(20, 5.0);
    times.Set(30, 1.0);
    std::vector<int> order = times.SlowestFirst({10, 20, 30, 40, 0}, library);
    double e40 = SolveTimes::Estimate(*library.Get(40), 40);
    double e0 = SolveTimes::Estimate(*library.Get(0), 0);
    ASSERT_NE(e40, e0);
    // The expected order comes from the estimates themselves, larger first, so it holds when the
    // shipped templates change. A tie would leave it undefined, hence the check above.
    std::vector<int> untimed = e40 > e0 ? std::vector<int>{40, 0} : std::vector<int>{0, 40};
    EXPECT_EQ(order, (std::vector<int>{untimed[0], untimed[1], 20, 30, 10}));
}

}  // namespace
}  // namespace df
