#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace df {

// A line through points (object-local), solid from both sides: walls and
// cushions. Has no area, so it adds no mass.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    void BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace df
