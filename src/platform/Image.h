#pragma once

#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/DiscSkin.h"
#include "platform/Widget.h"

namespace df {

// A coloured, rounded panel or picture. `sprite` names a texture of the
// game's Art ("panel" and "button" are drawn nine-sliced with cornerRadius,
// others stretched to the rect); without one (or without art) it is a
// rounded rectangle in `color`. Buttons on the same object tint it to show
// their state.
class Image : public Widget {
  public:
    Image() = default;
    explicit Image(Color c, float radius = 24.0f) : color(c), cornerRadius(radius) {}

    Color color = Color::White();
    std::string sprite;
    // A disc painted with this skin (Art::SkinTexture), drawn in place of sprite.
    std::optional<DiscSkin> skin;
    float cornerRadius = 24.0f;  // canvas units
    // A soft shadow beneath, for panels that float over play.
    bool shadow = false;
    // An edge of this colour and width (canvas units) inside the rect; none when clear.
    Color outlineColor = Color::Clear();
    float outlineWidth = 6.0f;

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    void Draw(DrawContext& context) override;

  private:
    void DrawSprite(DrawContext& context, const SDL_FRect& r, float radius, Color fill) const;

    Color tint_ = Color::White();
};

}  // namespace df
