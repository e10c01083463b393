#include "levels/cameraAnim.h"

#include "platform/core/Scene.h"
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

void cameraAnim::StarLeveltAnim() {
    FindTarget();
    if (target) {
        transform().SetPosition(target->transform().position());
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

void cameraAnim::Update() {
    if (IsStart) {
        Vector3 spot = CameraPosition->position();
        transform().SetPosition(Vector3::MoveTowards(transform().position(), spot, kOpeningStep));
        if (transform().position() == spot) {
            IsStart = false;
            camera()->orthographic = true;
        }
    }
    if (Isend && target && !target->destroyed()) {
        Vector3 ball = target->transform().position();
        transform().SetPosition(Vector3::MoveTowards(transform().position(), ball, kClosingStep));
        if (ball == transform().position()) {
            Isend = false;
        }
    }
}

}  // namespace df
