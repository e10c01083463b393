/*
 * Works out pars, results and totals for a score card from plain lists, keeping no state. ParsOf
 * supplies the pars that OverPar compares with the scores, and ToParText turns such a difference
 * into text.
 */
#include "course/ScoreCard.h"

#include <algorithm>

namespace df {

std::vector<std::int32_t> ScoreCard::ParsOf(const Course& course) {
    std::vector<std::int32_t> pars;
    if (course.holes) {
        for (const CourseHole& hole : *course.holes) {
            pars.push_back(hole.par);
        }
    }
    return pars;
}

HoleResult ScoreCard::ResultOf(std::int32_t strokes, std::int32_t par) {
    if (strokes < par) {
        return HoleResult::UnderPar;
    }
    return strokes == par ? HoleResult::Par : HoleResult::OverPar;
}

std::string ScoreCard::ToParText(std::int64_t overPar) {
    if (overPar == 0) {
        return "E";
    }
    if (overPar > 0) {
        return "+" + std::to_string(overPar);
    }
    // The minus of printed cards, U+2212, not the hyphen.
    return "\xE2\x88\x92" + std::to_string(-overPar);
}

std::int64_t ScoreCard::Sum(const std::vector<std::int32_t>& scores, int first, int last) {
    std::int64_t sum = 0;
    // Holes count from 0 and last is left out, so 0 and 9 add the first nine. Limits outside the
    // list are cut back, and an empty range gives 0.
    int end = std::min(last, static_cast<int>(scores.size()));
    for (int k = std::max(first, 0); k < end; ++k) {
        sum += scores[static_cast<std::size_t>(k)];
    }
    return sum;
}

std::int64_t ScoreCard::OverPar(const std::vector<std::int32_t>& scores,
                                const std::vector<std::int32_t>& pars, int played) {
    // The shortest of the three decides, so a hole lacking a score or a par is not counted.
    int holes = std::min({played, static_cast<int>(scores.size()), static_cast<int>(pars.size())});
    std::int64_t over = 0;
    for (int k = 0; k < holes; ++k) {
        // Widened before subtracting, so extreme values cannot overflow 32 bits. Scores 5, 3
        // against pars 4, 3 give 1.
        over += static_cast<std::int64_t>(scores[static_cast<std::size_t>(k)]) -
                pars[static_cast<std::size_t>(k)];
    }
    return over;
}

}  // namespace df
