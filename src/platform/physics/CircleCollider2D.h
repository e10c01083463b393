#pragma once

#include "platform/physics/Collider2D.h"

namespace df {

// A disc; its radius scales with the larger of the x and y scale.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace df
