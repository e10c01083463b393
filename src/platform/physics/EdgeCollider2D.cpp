/*
 * Turns lists of object-local points into separate Box2D edge fixtures. Edges have no inside, so
 * point queries do not find this collider.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace df {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    chains_.assign(1, std::move(points));
    Invalidate();
}

void EdgeCollider2D::SetChains(std::vector<std::vector<Vector2>> chains) {
    chains_ = std::move(chains);
    // Keeps at least one line in the list, because points() reads the front one.
    if (chains_.empty()) {
        chains_.emplace_back();
    }
    Invalidate();
}

// One two-sided edge per segment (Box2D chains collide from one side only).
void EdgeCollider2D::BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) {
    auto place = [&](Vector2 p) {
        // The offset is added before scaling: x 0.5 with offset 1 and scale 2 lands at 3.
        return b2Vec2((p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y);
    };
    for (const std::vector<Vector2>& points : chains_) {
        // Starting at 1 makes a line of no points or one point yield nothing.
        for (std::size_t i = 1; i < points.size(); ++i) {
            b2Vec2 a = place(points[i - 1]);
            b2Vec2 b = place(points[i]);
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
                continue;  // a zero-length edge has no normal
            }
            b2EdgeShape edge;
            edge.SetTwoSided(a, b);
            AddFixture(body, def, edge);
        }
    }
}

}  // namespace df
