#include "assets/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "assets/Art.h"
#include "assets/Palette.h"
#include "platform/math/Mathf.h"
#include "platform/render/PixelCanvas.h"

namespace df {

namespace {

using C = PixelCanvas;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Color PixelOf(const SDL_Surface* s, int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    const auto* p =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The average of a surface over a square footprint given in its own pixels,
// so a texture shrunk to a 16-pixel icon keeps its shape instead of aliasing.
Color Average(const SDL_Surface* s, float x0, float y0, float side) {
    int taps = std::clamp(static_cast<int>(std::ceil(side)), 1, 16);
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    for (int j = 0; j < taps; ++j) {
        for (int i = 0; i < taps; ++i) {
            float sx = x0 + side * (static_cast<float>(i) + 0.5f) / static_cast<float>(taps);
            float sy = y0 + side * (static_cast<float>(j) + 0.5f) / static_cast<float>(taps);
            Color c =
                PixelOf(s, static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)));
            // Weighted by alpha, so transparent texels do not darken the edge.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
        }
    }
    float n = static_cast<float>(taps * taps);
    if (a <= 1e-6f) {
        return Color::Clear();
    }
    return {r / a, g / a, b / a, a / n};
}

Color Over(Color top, Color below) {
    float outA = top.a + below.a * (1.0f - top.a);
    if (outA <= 1e-6f) {
        return Color::Clear();
    }
    auto mix = [&](float t, float d) { return (t * top.a + d * below.a * (1.0f - top.a)) / outA; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), outA};
}

// Draws a square texture centred on (cx, cy) with the given diameter, all in
// canvas pixels, optionally dimmed to a shadow's strength.
void Stamp(PixelCanvas& cv, const std::string& texture, float cx, float cy, float diameter,
           float alpha = 1.0f) {
    Surface s(Art::Paint(texture));
    if (!s) {
        return;
    }
    SDL_LockSurface(s.get());
    float perPixel = static_cast<float>(s->w) / diameter;
    float left = cx - diameter / 2;
    float top = cy - diameter / 2;
    cv.Modify([&](float x, float y, Color below) {
        float u = (x - 0.5f - left) * perPixel;
        float v = (y - 0.5f - top) * perPixel;
        if (u < -perPixel || v < -perPixel || u > static_cast<float>(s->w) ||
            v > static_cast<float>(s->h)) {
            return below;
        }
        Color c = Average(s.get(), u, v, perPixel);
        c.a *= alpha;
        return Over(c, below);
    });
    SDL_UnlockSurface(s.get());
}

void PaintTable(PixelCanvas& cv, float s) {
    float c = s / 2;
    // A wooden frame round the felt, with the rounded corners of an app icon.
    auto frame = [=](float x, float y) {
        return C::RoundedBox(x, y, c, c, s * 0.465f, s * 0.465f, s * 0.2f);
    };
    cv.Fill(frame, [=](float x, float y) {
        float light = Mathf::Clamp01(0.5f + ((c - x) + (c - y)) / (2.0f * s));
        return Color::Lerp(Palette::kWoodDark, Palette::kWoodLight, light);
    });
    auto felt = [=](float x, float y) {
        return C::RoundedBox(x, y, c, c, s * 0.405f, s * 0.405f, s * 0.15f);
    };
    cv.Fill(felt, [=](float x, float y) {
        float t = Mathf::Clamp01(std::hypot(x - s * 0.3f, y - s * 0.3f) / (s * 0.8f));
        return Color::Lerp(Palette::kFeltLight, Palette::kFeltDark, t);
    });
    // The frame casts a little shadow onto the felt.
    cv.FillClipped(
        [=](float x, float y) {
            return -C::RoundedBox(x, y, c + s * 0.012f, c + s * 0.012f, s * 0.395f, s * 0.395f,
                                  s * 0.14f);
        },
        felt, [](float, float) { return Color(0, 0, 0, 0.35f); }, s * 0.03f);
}

}  // namespace

SDL_Surface* GameIcon::Paint(int size) {
    if (size < 1) {
        return nullptr;
    }
    float s = static_cast<float>(size);
    PixelCanvas cv(size, size);
    PaintTable(cv, s);
    Stamp(cv, "pocket", s * 0.64f, s * 0.64f, s * 0.42f);
    // The target disc half over the pocket's lip, on its way in.
    Stamp(cv, "shadow", s * 0.575f, s * 0.595f, s * 0.31f, 0.7f);
    Stamp(cv, "target_disc", s * 0.555f, s * 0.555f, s * 0.25f);
    Stamp(cv, "shadow", s * 0.325f, s * 0.345f, s * 0.36f, 0.8f);
    Stamp(cv, "cue_ball", s * 0.305f, s * 0.305f, s * 0.3f);
    return cv.ToSurface();
}

}  // namespace df
