#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace df {

// A line through points (object-local), solid from both sides: walls and
// cushions. Has no area, so it adds no mass. It may hold several separate
// lines, so a whole maze of walls is one collider.
class EdgeCollider2D : public Collider2D {
  public:
    // The first line.
    const std::vector<Vector2>& points() const { return chains_.front(); }
    void SetPoints(std::vector<Vector2> points);
    const std::vector<std::vector<Vector2>>& chains() const { return chains_; }
    void SetChains(std::vector<std::vector<Vector2>> chains);

  protected:
    void BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) override;

  private:
    std::vector<std::vector<Vector2>> chains_{{{-0.5f, 0.0f}, {0.5f, 0.0f}}};
};

}  // namespace df
