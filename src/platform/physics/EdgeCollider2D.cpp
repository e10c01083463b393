#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace df {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Invalidate();
}

// One two-sided edge per segment (Box2D chains collide from one side only).
void EdgeCollider2D::BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) {
    auto place = [&](Vector2 p) {
        return b2Vec2((p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y);
    };
    for (std::size_t i = 1; i < points_.size(); ++i) {
        b2Vec2 a = place(points_[i - 1]);
        b2Vec2 b = place(points_[i]);
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
            continue;  // a zero-length edge has no normal
        }
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        AddFixture(body, def, edge);
    }
}

}  // namespace df
