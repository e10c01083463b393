#pragma once

#include "course/CourseHole.h"

namespace df {

// Whether a hole can be played by aiming straight at the cup: the ball, rolled from the tee
// along the straight line to the cup, meets no wall, post, bumper, water or unpainted ground
// on the way. Moving parts and portals are taken as open, so a timed straight shot counts.
class SightLine {
  public:
    /// True when hole `holeNumber` (from 1) of a course has such a straight line. Any caller.
    static bool Open(const CourseHole& hole, int holeNumber);
};

}  // namespace df
