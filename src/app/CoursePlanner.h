#pragma once

#include <optional>
#include <vector>

#include "course/HoleLayout.h"
#include "platform/math/Vector2.h"

namespace df {

// Plans a putt the simple way: the shortest way round the walls to the cup, then a straight
// shot at the furthest point of that way the ball can see, hard enough to get there (to the
// cup itself gently enough to drop). Course-space positions throughout.
class CoursePlanner {
  public:
    struct Shot {
        Vector2 direction;
        float speed = 0.0f;  // world units per second off the putter
    };
    // Speed the ball should still have when it reaches the cup.
    static constexpr float kArrivalSpeed = 2.0f;
    static constexpr float kWaypointSpeed = 0.8f;
    static constexpr float kMaxSpeed = 12.5f;

    static std::optional<Shot> Plan(const HoleLayout& layout, Vector2 ball, Vector2 cup);

  private:
    using Quarter = HoleGrid::Cell;
    static bool Open(const HoleLayout& layout, Quarter q);
    static std::vector<Vector2> Way(const HoleLayout& layout, Vector2 from, Vector2 to);
    static bool Clear(const HoleLayout& layout, Vector2 from, Vector2 to, float room);
    // The speed lost rolling from one point to another over the ground between them.
    static float SpeedLost(const HoleLayout& layout, Vector2 from, Vector2 to);
};

}  // namespace df
