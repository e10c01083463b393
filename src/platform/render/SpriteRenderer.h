#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Drawable.h"

namespace df {

// A picture in the world, centred on its object, turned with it and scaled by
// its lossy scale. The tint multiplies; channels above 1 brighten.
class SpriteRenderer : public Component, public Drawable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName, Vector2 worldSize = {1, 1})
        : sprite(std::move(spriteName)), size(worldSize) {}

    std::string sprite;  // a texture name, painted by the renderer's painter
    Vector2 size{1, 1};  // world units at scale 1
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool dropShadow = false;  // a soft shadow under discs and blocks
    // Drawn this many output pixels larger on every side: pictures laid edge to edge then
    // overlap however their edges round at any window size, and no background shows between.
    float bleedPixels = 0.0f;

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    void Draw(DrawContext& context) override;
    std::string textureName() const override { return sprite; }

  private:
    int sortingOrder_ = 0;
};

}  // namespace df
