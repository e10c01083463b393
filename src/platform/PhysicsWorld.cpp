/*
 * Runs a gravity-free Box2D world, which stands still when the time step is zero or negative.
 */
#include "platform/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace df {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

// Defined here because deleting b2World needs its full type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    if (dt > 0.0f) {
        world_->Step(dt, 8, 3);
    }
}

}  // namespace df
