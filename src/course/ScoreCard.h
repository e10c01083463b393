#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/Course.h"

namespace df {

// How a hole went against its par: the bands of the scoring words a card is coloured by.
enum class HoleResult { Unplayed, UnderPar, Par, OverPar };

// The sums a scorecard shows beside the strokes: the score against par and the two nines.
class ScoreCard {
  public:
    static constexpr int kNine = 9;

    static std::vector<std::int32_t> ParsOf(const Course& course);
    static HoleResult ResultOf(std::int32_t strokes, std::int32_t par);
    // "+3", "E" for even, "−2" with a true minus sign as printed cards have it.
    static std::string ToParText(std::int64_t overPar);
    // Strokes of holes first to last − 1 (counted from 0); holes beyond the list count 0.
    static std::int64_t Sum(const std::vector<std::int32_t>& scores, int first, int last);
    // Strokes over par of the first `played` holes.
    static std::int64_t OverPar(const std::vector<std::int32_t>& scores,
                                const std::vector<std::int32_t>& pars, int played);
};

}  // namespace df
