#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace df {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Invalidate();
}

void BoxCollider2D::BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) {
    float hx = 0.5f * std::abs(size_.x * scale.x);
    float hy = 0.5f * std::abs(size_.y * scale.y);
    // Box2D needs a real polygon; thinner than its slop it would be degenerate.
    if (!(hx > b2_linearSlop) || !(hy > b2_linearSlop)) {
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(offset().x * scale.x, offset().y * scale.y), 0.0f);
    AddFixture(body, def, box);
}

}  // namespace df
