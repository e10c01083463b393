/*
 * Builds one Box2D circle from the radius, offset and object scale, and queues a rebuild when the
 * radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace df {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Invalidate();
}

void CircleCollider2D::BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) {
    // A Box2D circle cannot become an ellipse: radius 0.5 at scale (2, -3) gives 1.5.
    float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(r > 0.0f)) {
        return;  // no area, nothing to touch
    }
    b2CircleShape circle;
    circle.m_p.Set(offset().x * scale.x, offset().y * scale.y);
    circle.m_radius = r;
    AddFixture(body, def, circle);
}

}  // namespace df
