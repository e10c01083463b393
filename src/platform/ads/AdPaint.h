#pragma once

#include <SDL.h>

#include "platform/ads/AdLayout.h"

namespace df {

struct DrawContext;

// Shape drawing for the placeholder adverts, in screen pixels of the play
// area mapped onto the letterboxed viewport.
class AdPaint {
  public:
    AdPaint(DrawContext& context, Vector2 screen);

    SDL_Renderer* renderer() const { return renderer_; }
    DrawContext& context() const { return context_; }
    float Scale(float pixels) const { return pixels * sx_; }
    SDL_FPoint Map(float x, float y) const;
    SDL_FRect Map(const AdRect& r) const;

    // A rounded rectangle shaded from `top` to `bottom`.
    void RoundedRect(const AdRect& r, float radius, SDL_Color top, SDL_Color bottom) const;
    void RoundedRect(const AdRect& r, float radius, SDL_Color colour) const {
        RoundedRect(r, radius, colour, colour);
    }
    // A disc shaded from its centre outwards.
    void Circle(float cx, float cy, float radius, SDL_Color centre, SDL_Color rim) const;
    // Part of a ring, clockwise from twelve o'clock; `fraction` 1 is the whole ring.
    void Ring(float cx, float cy, float outer, float inner, float fraction, SDL_Color c) const;
    void Line(float x0, float y0, float x1, float y1, float width, SDL_Color c) const;
    void Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) const;

  private:
    DrawContext& context_;
    SDL_Renderer* renderer_;
    float ox_;
    float oy_;
    float sx_;
    float sy_;
};

}  // namespace df
