#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

class Rigidbody2D;

// The sandbox's toy input: press on a disc, drag, release, and the disc is
// flicked along the drag.
class SandboxFlick : public Component {
  public:
    float impulsePerUnit = 4.0f;

    void Update() override;

  private:
    Vector2 PointerWorld() const;

    Rigidbody2D* held_ = nullptr;
    Vector2 pressedAt_{};
};

}  // namespace df
