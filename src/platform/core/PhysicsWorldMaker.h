#pragma once

#include <functional>
#include <memory>

namespace df {

class PhysicsWorld;

// A scene's physics world, released by the deleter of the code that made it:
// core holds the world without seeing its type.
using PhysicsWorldPtr = std::unique_ptr<PhysicsWorld, void (*)(PhysicsWorld*)>;

// Makes the physics world of a scene on its first use; the engine installs one at start-up.
using PhysicsWorldMaker = std::function<PhysicsWorldPtr()>;

}  // namespace df
