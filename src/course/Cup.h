#pragma once

#include <cstddef>
#include <vector>

#include "course/CourseRules.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class CoursePlay;
class SoundManager;

// The cup of one hole: a ball whose centre comes within its radius slower than the drop
// speed falls in and is scored; a faster one lips out and rolls on.
class Cup : public Component {
  public:
    CoursePlay* course = nullptr;
    int holeNumber = 0;
    float radius = CourseRules::kCupRadius;
    float dropSpeed = CourseRules::kCupDropSpeed;

    void Update() override;
    bool Takes(Vector2 ballPosition, float speed) const;

  private:
    SoundManager* Sounds();
    void NoteRim(std::size_t player, Vector2 at, float speed);

    SoundManager* sounds_ = nullptr;
    bool soundsLooked_ = false;
    std::vector<bool> onRim_;  // per player: the ball's centre was within the rim last frame
};

}  // namespace df
