#pragma once

#include "platform/core/Component.h"

namespace df {

class RectTransform;

// The start-up screen's progress bar: its fill grows from empty to full over
// `duration` seconds of game time from its creation.
class LoadingBar : public Component {
  public:
    RectTransform* fill = nullptr;
    float duration = 8.0f;

    void Awake() override;
    void Update() override;

    // 0 at creation, 1 once the duration has passed.
    float progress() const;

  private:
    void Show();

    double startedAt_ = 0.0;
};

}  // namespace df
