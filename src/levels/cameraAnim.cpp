/*
 * Glides the camera between its resting place and a close-up of the object tagged "Ball". The two
 * anim calls set the starting pose and raise a flag; Update then moves the camera each frame until
 * it arrives and clears the flag. The opening glide ends by switching to orthographic, while the
 * closing one stays in perspective.
 */
#include "levels/cameraAnim.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace df {

Camera* cameraAnim::camera() const {
    return gameObject()->GetComponent<Camera>();
}

void cameraAnim::FindTarget() {
    target = scene().FindWithTag("Ball");
}

void cameraAnim::Start() {
    FindTarget();
    camera()->orthographic = false;
    if (target) {
        transform().SetPosition(target->transform().position() + offset);
    }
}

// Needs a target; callers check for one first.
Vector3 cameraAnim::CloseUp() const {
    return target->transform().position() - Vector3(0, 0, kCloseUp);
}

void cameraAnim::StarLeveltAnim() {
    FindTarget();
    if (target) {
        transform().SetPosition(CloseUp());
    }
    IsStart = true;
    camera()->orthographic = false;
}

void cameraAnim::EndLeveltAnim() {
    transform().SetPosition(CameraPosition->position());
    FindTarget();
    Isend = true;
    camera()->orthographic = false;
}

// The glides step once a frame, scaled by the time scale: they stand still while paused.
void cameraAnim::Update() {
    float speed = engine().time().timeScale();
    if (IsStart) {
        Vector3 spot = CameraPosition->position();
        transform().SetPosition(
            Vector3::MoveTowards(transform().position(), spot, kOpeningStep * speed));
        // Exact equality relies on MoveTowards landing on the spot itself once within a step.
        if (transform().position() == spot) {
            IsStart = false;
            camera()->orthographic = true;
        }
    }
    if (Isend && target && !target->destroyed()) {
        // Recomputed every frame, so the glide follows a ball still rolling.
        Vector3 ball = CloseUp();
        transform().SetPosition(
            Vector3::MoveTowards(transform().position(), ball, kClosingStep * speed));
        if (ball == transform().position()) {
            Isend = false;
        }
    }
}

}  // namespace df
