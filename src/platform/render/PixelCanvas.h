#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/math/Color.h"

namespace df {

// A float RGBA image that procedural art is painted on before it becomes a
// texture. Shapes are given as signed distance functions (negative inside, in
// pixels), so every edge is anti-aliased by its exact coverage.
class PixelCanvas {
  public:
    using Distance = std::function<float(float x, float y)>;
    using Shade = std::function<Color(float x, float y)>;

    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Color At(int x, int y) const;

    // Paints colour where the distance is negative, with an edge softness of
    // `soft` pixels (1 is a crisp anti-aliased edge, more is a blur).
    void Fill(const Distance& distance, const Shade& shade, float soft = 1.0f);
    void Fill(const Distance& distance, Color color, float soft = 1.0f);
    // Like Fill but clipped to the inside of another shape.
    void FillClipped(const Distance& distance, const Distance& clip, const Shade& shade,
                     float soft = 1.0f);
    // Per-pixel change of the colour already there.
    void Modify(const std::function<Color(float x, float y, Color c)>& change);

    // An RGBA32 surface (caller frees).
    SDL_Surface* ToSurface() const;

    // Distance helpers.
    static float Circle(float x, float y, float cx, float cy, float r);
    static float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r);
    static float Segment(float x, float y, float ax, float ay, float bx, float by, float r);
    // A regular star of `points` tips.
    static float Star(float x, float y, float cx, float cy, float outer, float inner, int points,
                      float rotation);
    static float Coverage(float distance, float soft);

  private:
    void Blend(int x, int y, Color c, float coverage);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace df
