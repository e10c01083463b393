#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class Image;
class RectTransform;

// The title's little show: a disc falls from above into the pocket, sinks
// out of sight, and after a pause falls again.
class PocketDrop : public Component {
  public:
    Image* disc = nullptr;  // on an object with a RectTransform
    Vector2 from{0, 300};   // anchored positions
    Vector2 pocket{0, 0};
    float diameter = 96.0f;
    float fallSeconds = 0.7f;
    float sinkSeconds = 0.35f;
    float restSeconds = 1.2f;

    void Awake() override;
    void Update() override;

  private:
    void Pose(float t);

    RectTransform* rect_ = nullptr;
    double startedAt_ = 0.0;
};

}  // namespace df
