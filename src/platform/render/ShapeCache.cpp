/*
 * Draws filled rounded rectangles and circles by stretching small white textures that are tinted
 * at draw time. RoundedRect limits the radius and fade to the rectangle, asks CornerFor for a
 * matching texture and copies it in nine pieces; Circle is the case where the radius is half the
 * side. On a miss, CornerFor has Paint fill a new texture from Coverage. The textures belong to
 * the cache but are tied to the renderer, so destroy the cache before the renderer.
 */
#include "platform/render/ShapeCache.h"

#include <algorithm>
#include <cmath>

namespace df {

namespace {

constexpr float kQuarters = 4.0f;
// Window sizes come and go; past this many corners the cache starts afresh.
constexpr std::size_t kMaxCorners = 256;

// Rounds to the nearest quarter: 2.6 pixels gives lround(10.4) = 10, which FromQuarters turns back
// into 2.5.
int Quarters(float pixels) {
    return static_cast<int>(std::lround(pixels * kQuarters));
}

float FromQuarters(int quarters) {
    return static_cast<float>(quarters) / kQuarters;
}

// Signed distance from (x, y) to the rounded rectangle [x0, x1] x [y0, y1]:
// negative inside.
float RoundedDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    // qx and qy measure how far the point lies beyond the core left after shrinking the rectangle
    // by the radius. For [2, 19] on both axes and radius 8, the point (19, 10.5) gives qx = 8.5 -
    // 0.5 = 8 and qy = -0.5, so the result is 8 + 0 - 8 = 0, on the outline.
    float qx = std::fabs(x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - radius);
    float qy = std::fabs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

SDL_Texture* Paint(SDL_Renderer* renderer, int n, float inset, float radius, float inner,
                   float outer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < n; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < n; ++x) {
            float a =
                ShapeCache::Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, n,
                                     inset, radius, inner, outer);
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;  // white: the draw's colour tints it
            p[3] = static_cast<Uint8>(std::lround(a * 255.0f));
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

ShapeCache::~ShapeCache() {
    for (auto& [key, corner] : corners_) {
        SDL_DestroyTexture(corner.texture);
    }
}

float ShapeCache::Coverage(float x, float y, int n, float inset, float radius, float inner,
                           float outer) {
    float far = static_cast<float>(n) - inset;
    float d = RoundedDistance(x, y, inset, inset, far, far, radius);
    float span = inner + outer;
    // No fade means a hard edge, and the division below would be by zero.
    if (span <= 0.0f) {
        return d < 0.0f ? 1.0f : 0.0f;
    }
    // With inner and outer both 0.5, alpha is 1 at d = -0.5, 0.5 on the outline and 0 at d = 0.5.
    return std::clamp((outer - d) / span, 0.0f, 1.0f);
}

// The texture holds a rounded square whose middle row and column are the
// profile of a straight edge, with a pixel to spare on each side so filtering
// at the slice lines reads the same profile.
const ShapeCache::Corner& ShapeCache::CornerFor(float radius, float inner, float outer) {
    Key key{Quarters(radius), Quarters(inner), Quarters(outer)};
    if (auto it = corners_.find(key); it != corners_.end()) {
        return it->second;
    }
    // References into a std::map survive inserts but not this clear, so use a returned Corner
    // before calling CornerFor again.
    if (corners_.size() >= kMaxCorners) {
        for (auto& [old, corner] : corners_) {
            SDL_DestroyTexture(corner.texture);
        }
        corners_.clear();
    }
    // Paint from the rounded sizes, so the texture depends on its key and not on which shape asked
    // first.
    radius = FromQuarters(std::get<0>(key));
    inner = FromQuarters(std::get<1>(key));
    outer = FromQuarters(std::get<2>(key));
    // The corner ends where the curve and the fade both have.
    float reach = std::max(radius, inner);
    Corner corner;
    // For radius 8 and a fade of 0.5 each way, reach is 8, border is ceil(8.5) + 1 = 10, inset is
    // 2 and n is 21.
    corner.border = static_cast<int>(std::ceil(reach + outer)) + 1;
    corner.inset = static_cast<float>(corner.border) - reach;
    int n = 2 * corner.border + 1;
    corner.texture = Paint(renderer_, n, corner.inset, radius, inner, outer);
    // A failed paint is stored too, with a null texture, and is not tried again until the cache is
    // emptied.
    return corners_[key] = corner;
}

void ShapeCache::RoundedRect(const SDL_FRect& rect, float radius, Color color, float feather) {
    if (!renderer_ || rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) {
        return;
    }
    float limit = std::min(rect.w, rect.h) * 0.5f;
    radius = std::clamp(radius, 0.0f, limit);
    float outer = std::max(0.0f, feather) * 0.5f;
    // Inwards the fade can go no further than the middle: a bar 4 pixels high with feather 10 gets
    // outer 5 but inner 2.
    float inner = std::min(outer, limit);
    if (Quarters(radius) == 0 && Quarters(outer) == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Color::ToByte(color.r), Color::ToByte(color.g),
                               Color::ToByte(color.b), Color::ToByte(color.a));
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const Corner& corner = CornerFor(radius, inner, outer);
    if (!corner.texture) {
        return;
    }
    SDL_SetTextureColorMod(corner.texture, Color::ToByte(color.r), Color::ToByte(color.g),
                           Color::ToByte(color.b));
    SDL_SetTextureAlphaMod(corner.texture, Color::ToByte(color.a));
    const int b = corner.border;
    const int n = 2 * b + 1;
    const float e = static_cast<float>(b);
    const SDL_FRect frame{rect.x - corner.inset, rect.y - corner.inset, rect.w + 2 * corner.inset,
                          rect.h + 2 * corner.inset};
    const int sx[4] = {0, b, b + 1, n};
    // Whole-pixel slice lines: the pieces tile without seams on every
    // renderer and the corners land texel for pixel.
    const float left = std::round(frame.x);
    const float top = std::round(frame.y);
    // Rounding could bring the edges closer than two borders; the minimum keeps opposite corners
    // from overlapping.
    const float right = std::max(left + 2 * e, std::round(frame.x + frame.w));
    const float bottom = std::max(top + 2 * e, std::round(frame.y + frame.h));
    const float dx[4] = {left, left + e, right - e, right};
    const float dy[4] = {top, top + e, bottom - e, bottom};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{sx[i], sx[j], sx[i + 1] - sx[i], sx[j + 1] - sx[j]};
            SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (d.w > 0.0f && d.h > 0.0f) {
                SDL_RenderCopyF(renderer_, corner.texture, &s, &d);
            }
        }
    }
}

void ShapeCache::Circle(Vector2 center, float radius, Color color, float feather) {
    RoundedRect({center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius}, radius, color,
                feather);
}

}  // namespace df
