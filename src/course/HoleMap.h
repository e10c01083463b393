#pragma once

#include <vector>

#include "course/HoleLayout.h"
#include "platform/math/Vector2.h"

namespace df {

// A hole read as a map for planning shots: on the quarter-cell grid, how far every open
// square is from the cup going round walls and water, which straight lines a ball can roll
// along, and how much speed the ground takes on the way. Course-space positions throughout.
class HoleMap {
  public:
    HoleMap(const HoleLayout& layout, Vector2 cup);

    const HoleLayout& layout() const { return layout_; }
    Vector2 cup() const { return cup_; }
    // Length of the shortest way from a point to the cup; a large number when none.
    float DistanceToCup(Vector2 point) const;
    bool Reachable(Vector2 point) const;
    // The shortest way from a point to the cup, one point a quarter square, the cup last.
    std::vector<Vector2> Way(Vector2 from) const;
    // Whether a ball rolls straight from a to b with `room` to spare each side.
    bool Clear(Vector2 a, Vector2 b, float room) const;
    // Speed the ground takes from a ball rolling straight from a to b (linear damping k
    // takes k units of speed per unit rolled).
    float SpeedLost(Vector2 a, Vector2 b) const;

    static constexpr float kUnreachable = 1e6f;

  private:
    bool Open(HoleGrid::Cell quarter) const;
    int IndexOf(HoleGrid::Cell quarter) const;

    HoleLayout layout_;
    Vector2 cup_;
    std::vector<char> open_;
    std::vector<float> distance_;
};

}  // namespace df
