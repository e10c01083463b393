#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace df {

// The root of a user interface. Widgets under it are laid out on a portrait
// reference canvas 1920 units tall (1080 wide on a 9:16 play area; wider or
// narrower play areas get more or fewer units across), scaled to fit the
// play area's height.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Canvas units across and down for a play area of this many pixels.
    static Vector2 SizeFor(Vector2 screenSize);
    // Play-area pixels per canvas unit.
    static float ScaleFor(Vector2 screenSize);

    Vector2 size() const;
    float scale() const;
};

}  // namespace df
