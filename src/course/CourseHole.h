#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "course/Tile.h"
#include "platform/math/Vector3.h"

namespace df {

// One hole of a course: its tile cells, ball start, cup and par.
struct CourseHole {
    // The cells in grid order; the editor always writes 99.
    std::optional<std::vector<Tile>> tiles;
    // Where every ball starts, in course space.
    Vector3 ballStartPosition;
    // Where the cup stands, in course space.
    Vector3 holePosition;
    std::int32_t par = 0;
};

}  // namespace df
