#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "course/Course.h"

namespace df {

// Whether a course read from a file fits the editor: its holes into the hole grids, its tiles
// into the cells, its tile names onto the picture list.
class CourseFit {
  public:
    // The number a tile name gives: a name holding "Course" whose rest, once "Course_" is taken
    // out, is a decimal integer. Nothing for any other name (an empty cell).
    static std::optional<std::int64_t> PictureNumber(std::string_view spriteName);
    // Why the editor cannot take the course, or nothing when it can.
    static std::optional<std::string> Problem(const Course& course, int grids, int cells,
                                              int pictures);
};

}  // namespace df
