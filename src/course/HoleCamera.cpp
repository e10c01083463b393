/*
 * Keeps an orthographic camera framed on the hole. The framing is worked out again in every
 * LateUpdate, so a resized screen or a changed HUD band takes effect without a call; FramingFor
 * does only the arithmetic and moves nothing.
 */
#include "course/HoleCamera.h"

#include <algorithm>

#include "course/HoleGrid.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace df {

void HoleCamera::Awake() {
    camera_ = gameObject()->GetComponent<Camera>();
    Frame();
}

void HoleCamera::LateUpdate() {
    Frame();
}

HoleCamera::Framing HoleCamera::FramingFor(float screenWidth, float screenHeight) const {
    Vector2 canvas = Canvas::SizeFor({screenWidth, screenHeight});
    // Bands too tall for the canvas still leave a quarter of it, which keeps the scale above zero.
    float band = std::max(canvas.y - hudTop - hudBottom, canvas.y * 0.25f);
    // Canvas units per world unit.
    float across = std::max(canvas.x - hudRight, canvas.x * 0.25f);
    float scale =
        std::min(across / (HoleGrid::kWidth + 2 * margin), band / (HoleGrid::kHeight + 2 * margin));
    Framing framing;
    framing.orthographicSize = canvas.y / 2 / scale;
    // With a canvas 1920 high and bands of 350 and 190, band is 1380 and this is 350 + 690 - 960 =
    // 80: the camera rises, so the hole appears lower.
    float bandCentreBelowMiddle = hudTop + band / 2 - canvas.y / 2;
    framing.centreY = bandCentreBelowMiddle / scale;
    // The free part's centre lies left of the middle: the camera stands right of the hole.
    framing.centreX = (canvas.x / 2 - across / 2) / scale;
    return framing;
}

void HoleCamera::Frame() {
    if (!camera_) {
        return;
    }
    Vector2 screen = engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    Framing framing = FramingFor(screen.x, screen.y);
    camera_->orthographic = true;
    camera_->orthographicSize = framing.orthographicSize;
    Vector3 at = transform().position();
    transform().SetPosition({framing.centreX, framing.centreY, at.z});
}

}  // namespace df
