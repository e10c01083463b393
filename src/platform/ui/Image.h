#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/Widget.h"

namespace df {

// A coloured, rounded panel or picture. `sprite` names a texture of the
// renderer's texture cache ("panel" and "button" are drawn nine-sliced with cornerRadius,
// others stretched to the rect); without one (or without art) it is a
// rounded rectangle in `color`. Buttons on the same object tint it to show
// their state.
class Image : public Widget {
  public:
    Image() = default;
    explicit Image(Color c, float radius = 24.0f) : color(c), cornerRadius(radius) {}

    Color color = Color::White();
    std::string sprite;
    float cornerRadius = 24.0f;  // canvas units
    // A soft shadow beneath, for panels that float over play.
    bool shadow = false;
    // An edge of this colour and width (canvas units) inside the rect; none when clear.
    Color outlineColor = Color::Clear();
    float outlineWidth = 6.0f;

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    void Draw(DrawContext& context) override;
    std::string textureName() const override { return sprite; }

  private:
    void DrawSprite(DrawContext& context, const SDL_FRect& r, float radius, Color fill) const;

    Color tint_ = Color::White();
};

}  // namespace df
