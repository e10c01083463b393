#pragma once

#include "platform/core/Component.h"

namespace df {

class Camera;

// Frames the hole at the world origin between the HUD bands of the canvas, at any screen
// shape: the whole 9 x 11 grid with a margin, as large as the free band allows, left of a
// side panel when there is one.
class HoleCamera : public Component {
  public:
    float hudTop = 350.0f;     // canvas units kept free at the top
    float hudBottom = 190.0f;  // and at the bottom
    float hudRight = 0.0f;     // and at the right (a side panel)
    float margin = 0.3f;       // world units round the grid

    void Awake() override;
    void LateUpdate() override;

    // Half the view height, and the camera's height above the hole's centre, for a play area.
    struct Framing {
        float orthographicSize = 0.0f;
        float centreX = 0.0f;
        float centreY = 0.0f;
    };
    Framing FramingFor(float screenWidth, float screenHeight) const;

  private:
    void Frame();
    Camera* camera_ = nullptr;
};

}  // namespace df
