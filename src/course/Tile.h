#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/math/Vector3.h"

namespace df {

// One painted cell of a hole, as stored in a course file.
struct Tile {
    // The tile picture's name ("Course_1" ..., a row of the tile catalogue); empty text for an
    // empty cell.
    std::optional<std::string> spriteName;
    // The cell's position in course space.
    Vector3 position;
    // Whole degrees about the axis out of the screen (see TileRotation.h).
    std::int32_t rotation = 0;
};

}  // namespace df
