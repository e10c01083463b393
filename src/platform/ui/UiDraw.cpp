#include "platform/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace df {
namespace {

// Points around a rounded rectangle, clockwise on screen from the top-left arc.
std::vector<SDL_FPoint> Outline(const SDL_FRect& r, float radius, int segments) {
    std::vector<SDL_FPoint> points;
    points.reserve(static_cast<std::size_t>(segments + 1) * 4);
    const float pi = std::numbers::pi_v<float>;
    struct Corner {
        float cx, cy, start;
    };
    const Corner corners[4] = {
        {r.x + radius, r.y + radius, pi},
        {r.x + r.w - radius, r.y + radius, 1.5f * pi},
        {r.x + r.w - radius, r.y + r.h - radius, 0.0f},
        {r.x + radius, r.y + r.h - radius, 0.5f * pi},
    };
    for (const Corner& c : corners) {
        for (int i = 0; i <= segments; ++i) {
            float a = c.start + 0.5f * pi * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back({c.cx + radius * std::cos(a), c.cy + radius * std::sin(a)});
        }
    }
    return points;
}

SDL_FRect Grow(const SDL_FRect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

void Submit(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// A filled rounded rectangle whose edge fades from `inner` alpha to zero
// across `feather` pixels.
void FeatheredShape(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, Color color,
                    float feather) {
    if (!renderer || rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) {
        return;
    }
    feather = std::max(0.0f, feather);
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    float half = std::min({feather * 0.5f, rect.w * 0.5f, rect.h * 0.5f});
    SDL_FRect inner = Grow(rect, -half);
    float innerRadius = std::max(0.0f, radius - half);
    float outerRadius = radius + feather * 0.5f;
    int segments = std::clamp(static_cast<int>(outerRadius / 2.0f), 2, 24);
    std::vector<SDL_FPoint> in = Outline(inner, innerRadius, segments);
    std::vector<SDL_FPoint> out = Outline(Grow(rect, feather * 0.5f), outerRadius, segments);

    SDL_Color solid = UiDraw::ToSdl(color);
    SDL_Color clear = solid;
    clear.a = 0;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{inner.x + inner.w * 0.5f, inner.y + inner.h * 0.5f}, solid, {0, 0}});
    for (const SDL_FPoint& p : in) {
        v.push_back({p, solid, {0, 0}});
    }
    for (const SDL_FPoint& p : out) {
        v.push_back({p, clear, {0, 0}});
    }
    int n = static_cast<int>(in.size());
    for (int i = 0; i < n; ++i) {
        int a = 1 + i;
        int b = 1 + (i + 1) % n;
        idx.insert(idx.end(), {0, a, b});
        if (feather > 0.0f) {
            int oa = 1 + n + i;
            int ob = 1 + n + (i + 1) % n;
            idx.insert(idx.end(), {a, oa, ob, a, ob, b});
        }
    }
    Submit(renderer, v, idx);
}

}  // namespace

SDL_Color UiDraw::ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

void UiDraw::FramedRect(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, float edge,
                        Color border, Color fill) {
    RoundedRect(renderer, rect, radius, border);
    RoundedRect(renderer, Inset(rect, edge), radius - edge, fill);
}

SDL_FRect UiDraw::Inset(const SDL_FRect& rect, float by) {
    return Grow(rect, -by);
}

void UiDraw::RoundedRect(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, Color color,
                         float feather) {
    FeatheredShape(renderer, rect, radius, color, feather);
}

void UiDraw::Shadow(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, float blur,
                    Color color) {
    FeatheredShape(renderer, rect, radius, color, blur);
}

void UiDraw::Circle(SDL_Renderer* renderer, Vector2 center, float radius, Color color) {
    FeatheredShape(renderer, {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius,
                   color, 1.0f);
}

void UiDraw::Triangle(SDL_Renderer* renderer, Vector2 a, Vector2 b, Vector2 c, Color color) {
    SDL_Color s = ToSdl(color);
    std::vector<SDL_Vertex> v = {
        {{a.x, a.y}, s, {0, 0}}, {{b.x, b.y}, s, {0, 0}}, {{c.x, c.y}, s, {0, 0}}};
    Submit(renderer, v, {0, 1, 2});
}

void UiDraw::Line(SDL_Renderer* renderer, Vector2 from, Vector2 to, float width, Color color) {
    Vector2 d = (to - from).Normalized();
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    SDL_Color s = ToSdl(color);
    std::vector<SDL_Vertex> v = {{{from.x + n.x, from.y + n.y}, s, {0, 0}},
                                 {{to.x + n.x, to.y + n.y}, s, {0, 0}},
                                 {{to.x - n.x, to.y - n.y}, s, {0, 0}},
                                 {{from.x - n.x, from.y - n.y}, s, {0, 0}}};
    Submit(renderer, v, {0, 1, 2, 0, 2, 3});
    Circle(renderer, from, width * 0.5f, color);
    Circle(renderer, to, width * 0.5f, color);
}

}  // namespace df
