#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <tuple>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace df {

// Soft-edged interface shapes (rounded rectangles, circles, shadows) drawn from
// small corner textures painted once per corner radius and edge softness and
// nine-sliced to any size: a few quads a shape rather than hundreds of
// triangles, which a software rasteriser pays for dearly.
class ShapeCache {
  public:
    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // A rounded rectangle in output pixels whose edge fades from the colour to
    // nothing across `feather` pixels centred on its outline.
    void RoundedRect(const SDL_FRect& rect, float radius, Color color, float feather);
    void Circle(Vector2 center, float radius, Color color, float feather);

    // Corner textures painted so far.
    std::size_t size() const { return corners_.size(); }

    // The corner texture's alpha at a pixel centre (x, y) of an n x n texture
    // whose shape's outline lies `inset` pixels inside its border: full inside,
    // fading out from `inner` pixels within the outline to `outer` pixels
    // beyond it.
    static float Coverage(float x, float y, int n, float inset, float radius, float inner,
                          float outer);

  private:
    // Sizes in quarter pixels, so near-equal shapes share a texture.
    using Key = std::tuple<int, int, int>;
    struct Corner {
        SDL_Texture* texture = nullptr;
        int border = 0;      // slice border in texture pixels
        float inset = 0.0f;  // from the texture's edge to the shape's outline
    };
    const Corner& CornerFor(float radius, float inner, float outer);

    SDL_Renderer* renderer_;
    std::map<Key, Corner> corners_;
};

}  // namespace df
