#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/Course.h"

namespace df {

// Whether a course read from a file fits the editor: its holes into the hole grids and its
// tiles into the cells. A tile name that names no picture is no reason to refuse: it loads as
// an empty cell, as the game plays it, and the author is told where.
class CourseFit {
  public:
    /// Why the editor cannot take the course, or nothing when it can.
    static std::optional<std::string> Problem(const Course& course, int grids, int cells);
    /// The holes (from 1, ascending) with a tile whose non-empty name is none of `pictures`.
    static std::vector<int> UnknownTiles(const Course& course,
                                         const std::vector<std::string>& pictures);
};

}  // namespace df
