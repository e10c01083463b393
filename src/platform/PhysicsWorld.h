#pragma once

#include <memory>

class b2World;

namespace df {

// One Box2D world per scene, without gravity: the table is seen from above.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    b2World& world() { return *world_; }

  private:
    std::unique_ptr<b2World> world_;
};

}  // namespace df
