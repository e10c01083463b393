/*
 * Rasterises signed distance functions into a float image and converts that image to an SDL
 * surface. A fill samples the distance at pixel centres, turns it into a coverage from 0 to 1 and
 * blends the shade over what is already there, so later fills lie on top of earlier ones. Colours
 * keep straight alpha from the first transparent pixel to the exported bytes. Pixel access does no
 * bounds check, so x and y must lie inside the canvas.
 */
#include "platform/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace df {

PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Color::Clear()) {}

Color PixelCanvas::At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

// A linear ramp centred on the outline: with soft 1, a distance of -0.5 gives 1, 0 gives 0.5 and
// 0.5 gives 0. The floor on soft prevents a division by zero.
float PixelCanvas::Coverage(float distance, float soft) {
    soft = std::max(soft, 1e-3f);
    return Mathf::Clamp01(0.5f - distance / soft);
}

void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0.0f) {
        return;
    }
    Color& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)];
    // Straight-alpha "over".
    float outA = a + dst.a * (1.0f - a);
    if (outA <= 1e-6f) {
        dst = Color::Clear();
        return;
    }
    // Dividing by the resulting alpha keeps the colour unpremultiplied. White at half coverage
    // over opaque black gives (1 * 0.5 + 0) / 1 = 0.5 grey; over a clear pixel it stays pure white
    // with alpha 0.5, so edges get no dark fringe.
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA};
}

void PixelCanvas::Fill(const Distance& distance, const Shade& shade, float soft) {
    FillClipped(distance, nullptr, shade, soft);
}

void PixelCanvas::Fill(const Distance& distance, Color color, float soft) {
    FillClipped(
        distance, nullptr, [color](float, float) { return color; }, soft);
}

void PixelCanvas::FillClipped(const Distance& distance, const Distance& clip, const Shade& shade,
                              float soft) {
    // Work in blocks: a block whose centre lies further outside the bounding
    // shape than the block's half diagonal cannot be touched. Shape distances
    // are true distances (patterns only come with a clip), so this is exact.
    constexpr int kBlock = 8;
    // Half the diagonal of an 8-pixel block is about 5.66; the added margin keeps blocks that only
    // the soft edge reaches. With soft 1 the limit is about 6.66.
    const float reach = static_cast<float>(kBlock) * 0.7072f + std::max(soft, 1.0f);
    const Distance& bound = clip ? clip : distance;
    for (int by = 0; by < height_; by += kBlock) {
        for (int bx = 0; bx < width_; bx += kBlock) {
            float cx = static_cast<float>(bx) + kBlock * 0.5f;
            float cy = static_cast<float>(by) + kBlock * 0.5f;
            if (bound(cx, cy) > reach) {
                continue;
            }
            // The last row and column of blocks may stick out past the canvas when its size is not
            // a multiple of 8.
            int yEnd = std::min(by + kBlock, height_);
            int xEnd = std::min(bx + kBlock, width_);
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    float px = static_cast<float>(x) + 0.5f;
                    float py = static_cast<float>(y) + 0.5f;
                    float cov = Coverage(distance(px, py), soft);
                    if (cov <= 0.0f) {
                        continue;
                    }
                    if (clip) {
                        // The clip edge is one pixel soft whatever `soft` is, so a blurred pattern
                        // still ends crisply. Two half coverages multiply to 0.25.
                        cov *= Coverage(clip(px, py), 1.0f);
                        if (cov <= 0.0f) {
                            continue;
                        }
                    }
                    Blend(x, y, shade(px, py), cov);
                }
            }
        }
    }
}

void PixelCanvas::Modify(const std::function<Color(float, float, Color)>& change) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color& c = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)];
            c = change(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c);
        }
    }
}

SDL_Surface* PixelCanvas::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        return nullptr;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, since SDL may pad them. RGBA32 means the bytes lie in memory
        // as R, G, B, A on either endianness, which the writes below rely on.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < width_; ++x) {
            Color c = At(x, y);
            row[x * 4 + 0] = Color::ToByte(c.r);
            row[x * 4 + 1] = Color::ToByte(c.g);
            row[x * 4 + 2] = Color::ToByte(c.b);
            row[x * 4 + 3] = Color::ToByte(c.a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

float PixelCanvas::Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Measures the distance to a box shrunk by r, then subtracts r to grow it back with round corners.
// For half sizes 10 and r = 2, a point 10 right and 10 down of the centre gives q = (2, 2) and
// 2.83 - 2 = 0.83, just outside. The min term supplies the negative depth inside the core.
float PixelCanvas::RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - hw + r;
    float qy = std::fabs(y - cy) - hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float PixelCanvas::Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float pax = x - ax;
    float pay = y - ay;
    float bax = bx - ax;
    float bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // The nearest point on the line, as a fraction from a to b, clamped so the ends come out
    // round. A segment of zero length becomes a circle around a.
    float h = len2 > 0.0f ? Mathf::Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}

float PixelCanvas::Star(float x, float y, float cx, float cy, float outer, float inner, int points,
                        float rotation) {
    // Distance to the star outline, signed by an even-odd inside test.
    int n = std::max(points, 2) * 2;
    float best = 1e9f;
    bool inside = false;
    // Even indices are tips at the outer radius, odd ones the notches between them. Subtracting a
    // quarter turn makes the first tip point to smaller y, the top of the image, at rotation 0.
    auto vertex = [&](int i) {
        float ang = rotation + Mathf::kPi * static_cast<float>(i) / static_cast<float>(n / 2) -
                    Mathf::kPi * 0.5f;
        float rad = (i % 2 == 0) ? outer : inner;
        return std::pair<float, float>{cx + rad * std::cos(ang), cy + rad * std::sin(ang)};
    };
    for (int i = 0; i < n; ++i) {
        auto [ax, ay] = vertex(i);
        auto [bx, by] = vertex((i + 1) % n);
        best = std::min(best, Segment(x, y, ax, ay, bx, by, 0.0f));
        // Each edge crossing to the right of the point flips the flag. The first test also rejects
        // horizontal edges, so by - ay is not zero in the division.
        if (((ay > y) != (by > y)) && (x < (bx - ax) * (y - ay) / (by - ay) + ax)) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

}  // namespace df
