#pragma once

#include <vector>

#include "course/CourseRules.h"
#include "course/HoleLayout.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace df {

class CoursePlay;
class SoundManager;
class WaterSplash;

// What the tiles do to a rolling ball: the ground under its centre sets how fast it slows,
// boost arrows push it on, water puts it back where its shot started at a penalty stroke,
// and a player who has used up the stroke cap is taken off the hole when the ball stops.
// Runs before the balls so a stop it causes is the one they see.
class CourseGround : public Component {
  public:
    CoursePlay* course = nullptr;
    WaterSplash* splash = nullptr;  // shows a ball lost in water; the rules apply without it

    void Update() override;

  private:
    // Returns true when the ball left the hole (the cap took it), which may end the hole.
    bool Roll(std::size_t player);
    void PutBackFromWater(std::size_t player);

    std::vector<HoleLayout> layouts_;
    void SoundOfGround(std::size_t player, Surface surface, bool boost);

    std::vector<Vector3> shotStarts_;   // course space, per player
    std::vector<Surface> lastSurface_;  // per player, while rolling
    std::vector<bool> lastBoost_;
    SoundManager* sounds_ = nullptr;
};

}  // namespace df
