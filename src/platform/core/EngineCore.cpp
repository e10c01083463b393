#include "platform/core/EngineCore.h"

namespace df {

EngineCore::EngineCore(Engine* whole, std::uint64_t seed, float step, Vector2 screenSize,
                       bool echoLog)
    : whole_(whole), time_(step), random_(seed), screenSize_(screenSize) {
    log_.SetEcho(echoLog);
    scenes_ = std::make_unique<SceneManager>(this);
}

EngineCore::~EngineCore() = default;

PhysicsWorldPtr EngineCore::MakePhysicsWorld() const {
    if (!physicsWorldMaker_) {
        throw std::logic_error("no physics world maker was installed");
    }
    return physicsWorldMaker_();
}

}  // namespace df
