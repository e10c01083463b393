/*
 * Pins the static arithmetic of a golf score card against literal tables: the text of a score
 * against par, the band of a hole result, and totals over a stretch of holes. The tests share no
 * state and need no order.
 */
#include <gtest/gtest.h>

#include "course/ScoreCard.h"

namespace df {
namespace {

TEST(ScoreCard, ScoreAgainstParReadsLikeAPrintedCard) {
    struct Case {
        std::int64_t over;
        const char* text;
    };
    // A score below par carries a three-byte sign instead of an ASCII hyphen. The literal is split
    // because a hex escape would otherwise swallow the digit after it.
    const Case cases[] = {
        {0, "E"},
        {3, "+3"},
        {1, "+1"},
        {-2,
         "\xE2\x88\x92"
         "2"},
        {-17,
         "\xE2\x88\x92"
         "17"},
        {4294967296LL, "+4294967296"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreCard::ToParText(c.over), c.text) << c.over;
    }
}

TEST(ScoreCard, ResultsFallInThreeBands) {
    struct Case {
        int strokes;
        int par;
        HoleResult result;
    };
    const Case cases[] = {
        {1, 5, HoleResult::UnderPar}, {2, 3, HoleResult::UnderPar}, {3, 3, HoleResult::Par},
        {4, 3, HoleResult::OverPar},  {10, 2, HoleResult::OverPar}, {0, 2, HoleResult::UnderPar},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreCard::ResultOf(c.strokes, c.par), c.result) << c.strokes << " on " << c.par;
    }
}

TEST(ScoreCard, NinesAndScoreAgainstParCountOnlyWhatTheyCover) {
    std::vector<std::int32_t> scores{3, 4, 2, 5, 3, 3, 4, 2, 6, 1, 2, 3};
    std::vector<std::int32_t> pars{3, 3, 3, 4, 3, 3, 3, 3, 4, 2, 2, 2};
    EXPECT_EQ(ScoreCard::Sum(scores, 0, ScoreCard::kNine), 32);
    EXPECT_EQ(ScoreCard::Sum(scores, ScoreCard::kNine, 18), 6) << "holes past the list count 0";
    // The last two arguments are a start and an excluded end: -4 to 2 covers holes 0 and 1, 3 + 4
    // = 7.
    EXPECT_EQ(ScoreCard::Sum(scores, -4, 2), 7);
    EXPECT_EQ(ScoreCard::OverPar(scores, pars, 0), 0);
    EXPECT_EQ(ScoreCard::OverPar(scores, pars, 3), 0);
    // 32 strokes less a par of 29.
    EXPECT_EQ(ScoreCard::OverPar(scores, pars, 9), 3);
    EXPECT_EQ(ScoreCard::OverPar(scores, pars, 40), 3) << "no further than the card goes";
    // Extreme strokes do not wrap.
    std::vector<std::int32_t> huge(4, INT32_MAX);
    EXPECT_EQ(ScoreCard::Sum(huge, 0, 4), 4LL * INT32_MAX);
}

}  // namespace
}  // namespace df
