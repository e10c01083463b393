#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace df {

// The records kept for one course: none until a finished round sets them.
struct CourseRecord {
    // Best one-player total, and best one-player strokes on each hole (entry n − 1: hole n).
    std::optional<std::int32_t> best;
    std::vector<std::optional<std::int32_t>> holeBests;
    // Best total of any player of a hot-seat game, and who made it.
    std::optional<std::int32_t> hotSeatBest;
    std::string hotSeatName;
};

}  // namespace df
