/*
 * Turns a press, drag and release into one impulse on the body under the press. The press stores
 * the point and the body; the release measures the drag between the two world points, pushes, then
 * forgets the body.
 */
#include "scenes/SandboxFlick.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace df {

Vector2 SandboxFlick::PointerWorld() const {
    const Camera* camera = Camera::main(scene());
    Vector2 screen = engine().input().mousePosition();
    return camera ? camera->ScreenToPlanePoint(screen).xy() : screen;
}

void SandboxFlick::Update() {
    Input& input = engine().input();
    if (input.GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject(scene())) {
        pressedAt_ = PointerWorld();
        Collider2D* hit = scene().physics().OverlapPoint(pressedAt_);
        held_ = hit ? hit->attachedRigidbody() : nullptr;
    }
    if (input.GetMouseButtonUp(0) && held_) {
        Vector2 drag = PointerWorld() - pressedAt_;
        // With impulsePerUnit at 4, a drag of 0.5 world units to the right gives an impulse of (2,
        // 0).
        held_->AddForce(drag * impulsePerUnit, ForceMode2D::Impulse);
        held_ = nullptr;
    }
}

}  // namespace df
