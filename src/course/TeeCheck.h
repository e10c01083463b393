#pragma once

#include <vector>

#include "course/Course.h"

namespace df {

// A tee the cup reaches: a ball there would be taken before anyone shoots, so play keeps it
// out and the tools and the editor name such holes.
class TeeCheck {
  public:
    /// Whether the hole's tee lies within the cup's radius of its cup (course units).
    static bool InCupReach(const CourseHole& hole);
    /// The holes of `course` (counted from 1, in order) whose tee the cup reaches.
    static std::vector<int> HolesInCupReach(const Course& course);
};

}  // namespace df
