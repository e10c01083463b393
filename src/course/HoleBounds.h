#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"
#include "course/CourseHole.h"
#include "platform/math/Vector2.h"

namespace df {

// Whether a hole's stored geometry can be played at all: every tile position, the tee and the
// cup are numbers and lie on or near the hole's slot. Anything else would send the ball, the
// camera or the planner to places no loop over the grid reaches.
class HoleBounds {
  public:
    // How far beyond the painted area of its slot a stored position may lie, in course units.
    static constexpr float kMargin = 1.5f;
    // The pars a hole is played at; the editor takes no other.
    static constexpr int kMinPar = 1;
    static constexpr int kMaxPar = 20;

    /// Whether `at` lies within the margin of hole `hole`'s painted area (course space).
    static bool Near(int hole, Vector2 at);
    /// Why hole `hole` (from 1) cannot be played, as "hole N: ...", or nothing when it can.
    static std::optional<std::string> Problem(const CourseHole& record, int hole);
    /// The first hole of `course` that cannot be played and why, or nothing.
    static std::optional<std::string> Problem(const Course& course);
    /// Holds every par of `course` to kMinPar..kMaxPar; returns a warning per hole whose par
    /// was outside ("hole N: par P is played as Q"), for the log.
    static std::vector<std::string> HoldPars(Course& course);
};

}  // namespace df
