#pragma once

#include <array>

#include "platform/core/Template.h"

namespace df {

// The course scene's templates: the 24 ground tiles ("Course_1".."Course_24"), the cup with
// its flag, and a player's golf ball.
class CourseTiles {
  public:
    static std::array<Template, 24> Tiles();
    static Template CupTemplate();
    static Template GolfBall(const char* name);
};

}  // namespace df
