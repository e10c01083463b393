/*
 * Maps points between the world and play-area pixels, for a flat or a perspective view. The member
 * methods take a fresh View from view() and pass it to the static WorldToScreen and ScreenToWorld,
 * which boil both kinds of view down to one pixels-per-unit factor about the screen's centre.
 * Screen z carries the depth from the camera, so a point needs it to find its way back.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {
// Keeps a point at or behind the eye from dividing by zero.
constexpr float kMinDepth = 1e-4f;
}  // namespace

Camera::View Camera::view() const {
    View v;
    v.position = gameObject() ? transform().position() : Vector3{};
    v.screen = gameObject() ? core().screenSize() : Vector2{540, 960};
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    return v;
}

float Camera::FocalPixels(const View& view) {
    // With 60 degrees and a 960 pixel high screen, 480 / tan(30) gives about 831 pixels per unit
    // at depth 1.
    float half = std::tan(view.fieldOfView * 0.5f * Mathf::kDeg2Rad);
    return half > 1e-6f ? view.screen.y * 0.5f / half : 1e6f;
}

Vector3 Camera::WorldToScreen(const View& view, Vector3 world) {
    Vector3 rel = world - view.position;
    float ppu = 0.0f;
    if (view.orthographic) {
        // Size 5 on a 960 pixel high screen gives 96 pixels per unit; a size near zero puts every
        // point at the centre.
        ppu = view.orthographicSize > 1e-6f ? view.screen.y * 0.5f / view.orthographicSize : 0.0f;
    } else {
        // Only depths within kMinDepth of the eye are replaced. A point further behind keeps its
        // negative depth, so its offsets come out mirrored.
        float depth = std::fabs(rel.z) < kMinDepth ? kMinDepth : rel.z;
        ppu = FocalPixels(view) / depth;
    }
    return {view.screen.x * 0.5f + rel.x * ppu, view.screen.y * 0.5f - rel.y * ppu, rel.z};
}

Vector3 Camera::ScreenToWorld(const View& view, Vector3 screen) {
    float ppu = 0.0f;
    if (view.orthographic) {
        ppu = view.screen.y * 0.5f / std::fmax(view.orthographicSize, 1e-6f);
    } else {
        float depth = std::fmax(screen.z, kMinDepth);
        ppu = FocalPixels(view) / depth;
    }
    return {view.position.x + (screen.x - view.screen.x * 0.5f) / ppu,
            view.position.y - (screen.y - view.screen.y * 0.5f) / ppu, view.position.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreen(view(), world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ScreenToWorld(view(), screen);
}

Vector3 Camera::ScreenToPlanePoint(Vector2 screen, float planeZ) const {
    View v = view();
    Vector3 p = ScreenToWorld(v, {screen.x, screen.y, planeZ - v.position.z});
    // Adding the camera's z back can round, so the exact plane is written over it.
    p.z = planeZ;
    return p;
}

float Camera::PixelsPerUnit(float worldZ) const {
    View v = view();
    if (orthographic) {
        return v.screen.y * 0.5f / std::fmax(orthographicSize, 1e-6f);
    }
    return FocalPixels(v) / std::fmax(worldZ - v.position.z, kMinDepth);
}

bool Camera::InDepthRange(float worldZ) const {
    // A flat view shows the whole plane wherever the camera sits on z.
    if (orthographic) {
        return true;
    }
    float depth = worldZ - (gameObject() ? transform().position().z : 0.0f);
    return depth >= nearClipPlane && depth <= farClipPlane;
}

Camera* Camera::main(const Scene& scene) {
    // A tagged object whose camera is missing or disabled is passed over, not taken as the answer.
    for (GameObject* tagged : scene.FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = tagged->GetComponent<Camera>(); camera && camera->enabled()) {
            return camera;
        }
    }
    return scene.FindObjectOfType<Camera>();
}

}  // namespace df
