#pragma once

#include "platform/core/Component.h"

namespace df {

class CoursePlay;

// Keeps the cups and obstacles of holes not in play out of the frame: whenever the hole in
// play changes (a sunk round, a glide, the solver trying another hole), only that hole's cup
// and obstacles stay switched on, so a frame costs the same on 1 hole as on 18. Runs before
// any of them in the frame.
class HoleFocus : public Component {
  public:
    CoursePlay* course = nullptr;

    /// Switches on hole `hole`'s cup and obstacles (from 1) and off every other hole's.
    void FocusOn(int hole);
    int focused() const { return focused_; }

    void Update() override;

  private:
    int focused_ = 0;
};

}  // namespace df
