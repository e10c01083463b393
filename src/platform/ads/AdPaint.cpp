/*
 * Turns shapes given in play-area pixels into coloured, untextured triangles for
 * SDL_RenderGeometry. Points pass through Map on their way to becoming vertices, so the viewport's
 * offset and scale are applied in one place and the shape arithmetic stays in play-area pixels.
 * Curves are approximated by short straight edges; discs and rounded rectangles share Fan, while
 * the other shapes lay out their own triangles. The constructor fixes the mapping, so an instance
 * is right only for the viewport it was built from.
 */
#include "platform/ads/AdPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/DrawContext.h"

namespace df {

namespace {

constexpr float kPi = 3.14159265f;

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c) {
    return SDL_Vertex{p, c, SDL_FPoint{0.0f, 0.0f}};
}

// Blends all four channels, alpha included. t has to lie in 0 to 1, or a channel could leave the
// byte range; rounding makes halfway between 0 and 255 come out as 128.
SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
    auto lerp = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) +
                                              (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return SDL_Color{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Joins the centre to each pair of neighbouring rim points, and the remainder closes the shape
// from the last point to the first. The rim must therefore be in order around the centre; four
// points give twelve vertices.
void Fan(SDL_Renderer* renderer, const SDL_Vertex& centre, const std::vector<SDL_Vertex>& rim) {
    std::vector<SDL_Vertex> tris;
    tris.reserve(rim.size() * 3);
    for (std::size_t i = 0; i < rim.size(); ++i) {
        tris.push_back(centre);
        tris.push_back(rim[i]);
        tris.push_back(rim[(i + 1) % rim.size()]);
    }
    SDL_RenderGeometry(renderer, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
}

}  // namespace

// The scale is viewport size over screen size, so a 540-wide screen in an 810-wide viewport gives
// 1.5; a screen side of zero falls back to 1 to avoid dividing by it. Untextured geometry uses the
// renderer's draw blend mode, so without the call below translucent colours would not blend.
AdPaint::AdPaint(DrawContext& context, Vector2 screen)
    : context_(context),
      renderer_(context.renderer),
      ox_(static_cast<float>(context.viewport.x)),
      oy_(static_cast<float>(context.viewport.y)),
      sx_(screen.x > 0.0f ? static_cast<float>(context.viewport.w) / screen.x : 1.0f),
      sy_(screen.y > 0.0f ? static_cast<float>(context.viewport.h) / screen.y : 1.0f) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_FPoint AdPaint::Map(float x, float y) const {
    return SDL_FPoint{ox_ + x * sx_, oy_ + y * sy_};
}

SDL_FRect AdPaint::Map(const AdRect& r) const {
    SDL_FPoint p = Map(r.x, r.y);
    return SDL_FRect{p.x, p.y, r.w * sx_, r.h * sy_};
}

void AdPaint::RoundedRect(const AdRect& r, float radius, SDL_Color top, SDL_Color bottom) const {
    // Held to half the shorter side so that opposite corners cannot cross: a 40 by 10 box asked
    // for radius 14 gets 5. Radius 0 collapses each corner to a point and leaves a plain
    // rectangle.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    constexpr int kSteps = 8;
    // Corner centres clockwise from top-right, each sweeping a quarter turn.
    const float cx[4] = {r.x + r.w - radius, r.x + r.w - radius, r.x + radius, r.x + radius};
    const float cy[4] = {r.y + radius, r.y + r.h - radius, r.y + r.h - radius, r.y + radius};
    // With y growing downwards, -pi/2 points up and rising angles turn clockwise, which keeps the
    // rim in the order Fan needs.
    const float start[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi};
    std::vector<SDL_Vertex> rim;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kSteps; ++s) {
            float a = start[corner] + (kPi / 2.0f) * static_cast<float>(s) / kSteps;
            float x = cx[corner] + std::cos(a) * radius;
            float y = cy[corner] + std::sin(a) * radius;
            float t = r.h > 0.0f ? (y - r.y) / r.h : 0.0f;
            rim.push_back(Vertex(Map(x, y), Mix(top, bottom, t)));
        }
    }
    Fan(renderer_, Vertex(Map(r.x + r.w * 0.5f, r.y + r.h * 0.5f), Mix(top, bottom, 0.5f)), rim);
}

void AdPaint::Circle(float cx, float cy, float radius, SDL_Color centre, SDL_Color rim) const {
    // Larger discs get more edges, based on the output radius: 10 pixels gives the minimum of 16,
    // 40 gives 40, and 100 stops at 64.
    const int steps = std::clamp(static_cast<int>(Scale(radius)), 16, 64);
    std::vector<SDL_Vertex> edge;
    for (int i = 0; i < steps; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        edge.push_back(Vertex(Map(cx + std::cos(a) * radius, cy + std::sin(a) * radius), rim));
    }
    Fan(renderer_, Vertex(Map(cx, cy), centre), edge);
}

void AdPaint::Ring(float cx, float cy, float outer, float inner, float fraction,
                   SDL_Color c) const {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // A quarter ring gets 12 segments. At fraction 0 the two segments left have no area, so
    // nothing shows.
    const int steps = std::max(2, static_cast<int>(48.0f * fraction));
    std::vector<SDL_Vertex> tris;
    for (int i = 0; i < steps; ++i) {
        float a0 = -kPi / 2.0f + 2.0f * kPi * fraction * static_cast<float>(i) / steps;
        float a1 = -kPi / 2.0f + 2.0f * kPi * fraction * static_cast<float>(i + 1) / steps;
        SDL_FPoint o0 = Map(cx + std::cos(a0) * outer, cy + std::sin(a0) * outer);
        SDL_FPoint o1 = Map(cx + std::cos(a1) * outer, cy + std::sin(a1) * outer);
        SDL_FPoint i0 = Map(cx + std::cos(a0) * inner, cy + std::sin(a0) * inner);
        SDL_FPoint i1 = Map(cx + std::cos(a1) * inner, cy + std::sin(a1) * inner);
        // Each segment is a four-sided piece split into two triangles along the diagonal from o0
        // to i1.
        for (SDL_FPoint p : {o0, o1, i1, o0, i1, i0}) {
            tris.push_back(Vertex(p, c));
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
}

void AdPaint::Line(float x0, float y0, float x1, float y1, float width, SDL_Color c) const {
    float dx = x1 - x0;
    float dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction, and the division below would fail to give one.
    if (len <= 0.0f) {
        return;
    }
    // The perpendicular, scaled to half the width: a horizontal line of width 4 gets an offset of
    // (0, 2), so its corners lie 2 above and 2 below.
    float nx = -dy / len * width * 0.5f;
    float ny = dx / len * width * 0.5f;
    SDL_Vertex v[6] = {Vertex(Map(x0 + nx, y0 + ny), c), Vertex(Map(x1 + nx, y1 + ny), c),
                       Vertex(Map(x1 - nx, y1 - ny), c), Vertex(Map(x0 + nx, y0 + ny), c),
                       Vertex(Map(x1 - nx, y1 - ny), c), Vertex(Map(x0 - nx, y0 - ny), c)};
    SDL_RenderGeometry(renderer_, nullptr, v, 6, nullptr, 0);
}

void AdPaint::Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) const {
    SDL_Vertex v[3] = {Vertex(Map(a.x, a.y), colour), Vertex(Map(b.x, b.y), colour),
                       Vertex(Map(c.x, c.y), colour)};
    SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
}

}  // namespace df
