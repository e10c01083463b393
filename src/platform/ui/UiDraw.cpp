/*
 * Draws the widgets' shapes along two paths. Rounded rectangles and circles go to the context's
 * shape cache, while triangles and the bodies of lines go to the renderer as coloured vertices.
 * Each path does nothing when its cache or renderer is missing, so a line without a cache loses
 * only its round ends.
 */
#include "platform/ui/UiDraw.h"

#include "platform/render/DrawContext.h"
#include "platform/render/ShapeCache.h"

namespace df {

namespace {

void Submit(SDL_Renderer* renderer, const SDL_Vertex* vertices, int count, const int* indices,
            int indexCount) {
    if (!renderer) {
        return;
    }
    // Geometry without a texture uses the renderer's draw blend mode, so without this the
    // vertices' alpha might be ignored. The mode stays set afterwards.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices, count, indices, indexCount);
}

}  // namespace

SDL_Color UiDraw::ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

SDL_FRect UiDraw::Inset(const SDL_FRect& rect, float by) {
    // The margin is taken from both sides: 100 wide inset by 4 starts 4 further in and is 92 wide.
    return {rect.x + by, rect.y + by, rect.w - 2 * by, rect.h - 2 * by};
}

void UiDraw::RoundedRect(const DrawContext& context, const SDL_FRect& rect, float radius,
                         Color color, float feather) {
    if (context.shapes) {
        context.shapes->RoundedRect(rect, radius, color, feather);
    }
}

void UiDraw::FramedRect(const DrawContext& context, const SDL_FRect& rect, float radius, float edge,
                        Color border, Color fill) {
    RoundedRect(context, rect, radius, border);
    // Drawn second, over the border colour, so only the rim stays visible. Taking the edge off the
    // radius keeps the two corner curves concentric: radius 12 with edge 4 gives 8 inside.
    RoundedRect(context, Inset(rect, edge), radius - edge, fill);
}

void UiDraw::Shadow(const DrawContext& context, const SDL_FRect& rect, float radius, float blur,
                    Color color) {
    RoundedRect(context, rect, radius, color, blur);
}

void UiDraw::Circle(const DrawContext& context, Vector2 center, float radius, Color color) {
    if (context.shapes) {
        context.shapes->Circle(center, radius, color, 1.0f);
    }
}

void UiDraw::Triangle(const DrawContext& context, Vector2 a, Vector2 b, Vector2 c, Color color) {
    SDL_Color s = ToSdl(color);
    const SDL_Vertex v[3] = {
        {{a.x, a.y}, s, {0, 0}}, {{b.x, b.y}, s, {0, 0}}, {{c.x, c.y}, s, {0, 0}}};
    Submit(context.renderer, v, 3, nullptr, 0);
}

void UiDraw::Line(const DrawContext& context, Vector2 from, Vector2 to, float width, Color color) {
    Vector2 d = (to - from).Normalized();
    // Half the width, at a right angle to the line: from (0, 0) to (10, 0) with width 4 this is
    // (0, 2), so the corners lie at y = 2 and y = -2.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    SDL_Color s = ToSdl(color);
    const SDL_Vertex v[4] = {{{from.x + n.x, from.y + n.y}, s, {0, 0}},
                             {{to.x + n.x, to.y + n.y}, s, {0, 0}},
                             {{to.x - n.x, to.y - n.y}, s, {0, 0}},
                             {{from.x - n.x, from.y - n.y}, s, {0, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Submit(context.renderer, v, 4, indices, 6);
    Circle(context, from, width * 0.5f, color);
    Circle(context, to, width * 0.5f, color);
}

}  // namespace df
