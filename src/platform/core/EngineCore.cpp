#include "platform/core/EngineCore.h"

#include <cmath>

namespace df {

EngineCore::EngineCore(Engine* whole, std::uint64_t seed, float step, Vector2 screenSize,
                       bool echoLog)
    : whole_(whole),
      time_(step),
      random_(seed),
      portraitSize_(screenSize),
      screenSize_(screenSize) {
    log_.SetEcho(echoLog);
    scenes_ = std::make_unique<SceneManager>(this);
}

EngineCore::~EngineCore() = default;

void EngineCore::SetScreenSize(Vector2 size) {
    portraitSize_ = size;
    FitScreen(screenFit_);
}

// Whole: as tall as the portrait area and as wide as the output's shape makes it, so canvases
// keep their scale and only gain width.
void EngineCore::FitScreen(ScreenFit fit) {
    screenFit_ = fit;
    screenSize_ = portraitSize_;
    bool wider = outputSize_.y > 0.0f && portraitSize_.y > 0.0f &&
                 outputSize_.x * portraitSize_.y > portraitSize_.x * outputSize_.y;
    if (fit == ScreenFit::Whole && wider) {
        screenSize_.x = std::round(portraitSize_.y * outputSize_.x / outputSize_.y);
    }
}

PhysicsWorldPtr EngineCore::MakePhysicsWorld() const {
    if (!physicsWorldMaker_) {
        throw std::logic_error("no physics world maker was installed");
    }
    return physicsWorldMaker_();
}

}  // namespace df
