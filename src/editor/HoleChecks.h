#pragma once

#include <string>
#include <vector>

#include "course/Course.h"

namespace df {

// What an author should hear about before playing a course: tees and cups off the painted
// cells, tees the cup reaches, pars never set, and portals that are not one pair. Courses with
// these still save; they just play badly.
class HoleChecks {
  public:
    // Whether a course-space point of hole n lies on a cell of the hole that has a picture.
    // Tile j of the hole describes cell j of its grid.
    static bool OnPaintedCell(const CourseHole& hole, int number, Vector3 point);
    // One sentence per kind of problem, naming the holes; empty when every hole is fine.
    static std::string Warnings(const Course& course);
    // "1-3, 5" for the holes 1, 2, 3 and 5 (sorted, counted from 1).
    static std::string HoleList(const std::vector<int>& holes);
};

}  // namespace df
