#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/CourseHole.h"

namespace df {

// A named list of holes, as stored in one course file. Hole n (from 1) is holes[n - 1] and lies
// around x = 15 * (n - 1) in course space.
struct Course {
    // Equals the file name without ".xml" in every file the editor writes.
    std::optional<std::string> courseName;
    // Always 0 in stored files; nothing reads it.
    std::int32_t courseDifficulty = 0;
    std::optional<std::vector<CourseHole>> holes;
};

}  // namespace df
