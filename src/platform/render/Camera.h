#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace df {

class Scene;

// Looks at the play plane (z = 0) from its transform's position, toward +z.
// Screen points are pixels of the play area, origin top left, y down; their z
// is the distance from the camera along the view direction.
class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Hex(0x0B2A2E);

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Where the ray through a screen point meets the plane z = planeZ.
    Vector3 ScreenToPlanePoint(Vector2 screen, float planeZ = 0.0f) const;
    // Screen pixels per world unit for things at a world depth z.
    float PixelsPerUnit(float worldZ) const;
    // Whether a world depth lies between the clip planes.
    bool InDepthRange(float worldZ) const;

    // The view, without needing a scene: camera position and play-area size.
    struct View {
        Vector3 position;
        Vector2 screen;
        bool orthographic = true;
        float orthographicSize = 5.0f;
        float fieldOfView = 60.0f;
    };
    View view() const;
    static Vector3 WorldToScreen(const View& view, Vector3 world);
    static Vector3 ScreenToWorld(const View& view, Vector3 screen);

    // The camera on the object tagged "MainCamera", else the first enabled one.
    static Camera* main(const Scene& scene);

  private:
    // Pixels of the view per world unit at the focal distance 1.
    static float FocalPixels(const View& view);
};

}  // namespace df
