#pragma once

#include "platform/physics/Collider2D.h"

namespace df {

// An axis-aligned rectangle in the object's frame, centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace df
