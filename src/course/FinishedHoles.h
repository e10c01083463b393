#pragma once

#include <vector>

#include "course/Course.h"

namespace df {

// Which holes of a course are ready to be played: a finished hole has painted cells, its tee
// and its cup each on a painted cell, and a par. A course with an unfinished hole is work in
// progress: it is kept, but not offered for a round and never given records.
class FinishedHoles {
  public:
    /// Whether hole `number` (from 1) of a course is finished; its points are in course space.
    static bool IsFinished(const CourseHole& hole, int number);
    /// The numbers (from 1, ascending) of the holes that are not finished; a course with no
    /// holes has none.
    static std::vector<int> Unfinished(const Course& course);
    /// Whether the course has holes and every one of them is finished.
    static bool Playable(const Course& course);
    /// Whether a course-space point of hole `number` lies on a cell holding a known tile.
    static bool OnPaintedCell(const CourseHole& hole, int number, Vector3 point);
};

}  // namespace df
