#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace df {

// A strip through two or more points, textured with its material: the
// texture runs once along the whole line (u) and once across it (v), placed by
// the material's "_MainTex" offset and scale, so scrolling the offset through
// a sprite sheet animates the pattern.
class LineRenderer : public Component, public Drawable {
  public:
    Material material;
    bool useWorldSpace = true;  // false: points are local to the object
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // World length of one copy of the texture (its selected cell) along the
    // line; 0 stretches one copy over the whole line. Repeating keeps a dotted
    // pattern round on long lines.
    float textureRepeatLength = 0.0f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    void Draw(DrawContext& context) override;

    // One point of the strip in output pixels, with its full width there.
    struct StripPoint {
        Vector2 position;
        float width = 1.0f;
    };
    // The triangles of a strip: two vertices per point (left and right of the
    // line), split where u wraps so a texture repeats instead of smearing.
    // Texture coordinates follow the engine convention (v up) given as offset
    // and scale, converted to SDL's (v down). `repeatLength` (pixels) repeats
    // the offset-and-scale window along the line; 0 stretches it once.
    static void BuildStrip(const std::vector<StripPoint>& points, Vector2 uvOffset, Vector2 uvScale,
                           float repeatLength, Color start, Color end,
                           std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

  private:
    std::vector<Vector3> positions_{Vector3{0, 0, 0}, Vector3{0, 0, 1}};
    int sortingOrder_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace df
