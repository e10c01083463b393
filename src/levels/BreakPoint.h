#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace df {

class Slider;
class Transform;

// The break line: until the first press on the play area, the slider slides
// the cue ball sideways along it.
class BreakPoint : public Component {
  public:
    Transform* Ball = nullptr;
    Slider* slidr = nullptr;
    bool IsBreakPoint = false;

    static constexpr float kSpan = 2.3f;  // slider 0..1 maps to x -1.15..1.15

    void Awake() override;
    void Update() override;

    void GetBall();

  private:
    Routine waitToGetBall();
    bool PressIsOnPlayArea() const;
    void EndPlacement();

    float slidervalue = 0.0f;
};

}  // namespace df
