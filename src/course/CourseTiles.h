#pragma once

#include <vector>

#include "platform/core/Template.h"

namespace df {

// The course scene's templates: the ground tiles of the catalogue, the cup with its flag, and a
// player's golf ball.
class CourseTiles {
  public:
    /// One template per catalogue row, in number order: a sprite of the row's picture.
    static std::vector<Template> Tiles();
    static Template CupTemplate();
    static Template GolfBall(const char* name);
};

}  // namespace df
