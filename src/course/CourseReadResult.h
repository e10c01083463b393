#pragma once

#include <optional>
#include <string>

#include "course/Course.h"

namespace df {

// A course read from a file, or why it could not be read; never both, never a partial course.
struct CourseReadResult {
    std::optional<Course> course;
    // Names the file and what is wrong with it; empty when `course` holds the result.
    std::string error;

    bool ok() const { return course.has_value(); }
};

}  // namespace df
