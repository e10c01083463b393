#pragma once

#include <SDL.h>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace df {

struct DrawContext;

// Shapes the widgets are made of, in output pixels, with soft edges. Rounded
// shapes come from the context's shape cache and are not drawn without one.
class UiDraw {
  public:
    static SDL_Color ToSdl(Color c);

    // A rounded rectangle; `feather` pixels of edge fade out for smoothness.
    static void RoundedRect(const DrawContext& context, const SDL_FRect& rect, float radius,
                            Color color, float feather = 1.0f);
    // A rounded box with a border `edge` pixels wide: the border colour, then the fill inside it.
    static void FramedRect(const DrawContext& context, const SDL_FRect& rect, float radius,
                           float edge, Color border, Color fill);
    // A blurred dark copy of a rounded rectangle, drawn beneath it.
    static void Shadow(const DrawContext& context, const SDL_FRect& rect, float radius, float blur,
                       Color color);
    static void Circle(const DrawContext& context, Vector2 center, float radius, Color color);
    static void Triangle(const DrawContext& context, Vector2 a, Vector2 b, Vector2 c, Color color);
    // A thick line with round ends.
    static void Line(const DrawContext& context, Vector2 from, Vector2 to, float width,
                     Color color);

    static SDL_FRect Inset(const SDL_FRect& rect, float by);
};

}  // namespace df
