/*
 * Fits a centred box of a given shape into an output and maps points between the two. Both Fit
 * overloads end in FitShape, and the resulting rectangle is what the mapping methods take as their
 * viewport.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace df {

SDL_Rect Letterbox::Fit(int outputW, int outputH) {
    return FitShape(outputW, outputH, kAspectW, kAspectH);
}

SDL_Rect Letterbox::Fit(int outputW, int outputH, Vector2 screen, ScreenFit fit) {
    auto w = static_cast<std::int64_t>(std::lround(screen.x));
    auto h = static_cast<std::int64_t>(std::lround(screen.y));
    // Rounding turns a side under half a pixel into 0, which FitShape would divide by, so such
    // screens get the portrait box.
    if (fit == ScreenFit::Portrait || w < 1 || h < 1) {
        return Fit(outputW, outputH);
    }
    return FitShape(outputW, outputH, w, h);
}

SDL_Rect Letterbox::FitShape(int outputW, int outputH, std::int64_t aspectW, std::int64_t aspectH) {
    outputW = std::max(outputW, 1);
    outputH = std::max(outputH, 1);
    // Integer maths so the box is the same on every machine.
    std::int64_t w = outputW;
    std::int64_t h = outputH;
    if (w * aspectH > h * aspectW) {
        // Adding half the divisor rounds to nearest: 1920x1080 at 9:16 gives (9720 + 8) / 16 = 608
        // wide, then x = 656.
        w = std::max<std::int64_t>(1, (h * aspectW + aspectH / 2) / aspectH);
    } else {
        h = std::max<std::int64_t>(1, (w * aspectH + aspectW / 2) / aspectW);
    }
    SDL_Rect r;
    r.w = static_cast<int>(w);
    r.h = static_cast<int>(h);
    r.x = (outputW - r.w) / 2;
    r.y = (outputH - r.h) / 2;
    return r;
}

Vector2 Letterbox::PlaySize(int outputW, int outputH) {
    SDL_Rect r = Fit(outputW, outputH);
    return {static_cast<float>(r.w), static_cast<float>(r.h)};
}

float Letterbox::Scale(const SDL_Rect& viewport, Vector2 screenSize) {
    return screenSize.y > 0.0f ? static_cast<float>(viewport.h) / screenSize.y : 1.0f;
}

Vector2 Letterbox::OutputToScreen(const SDL_Rect& viewport, Vector2 screenSize, Vector2 output) {
    // Each axis has its own factor, as the box's sides are rounded to whole pixels and may not
    // scale quite alike. ScreenToOutput uses the same pair, so the two undo each other.
    float sx = screenSize.x > 0.0f ? static_cast<float>(viewport.w) / screenSize.x : 1.0f;
    float sy = Scale(viewport, screenSize);
    return {(output.x - static_cast<float>(viewport.x)) / sx,
            (output.y - static_cast<float>(viewport.y)) / sy};
}

Vector2 Letterbox::ScreenToOutput(const SDL_Rect& viewport, Vector2 screenSize, Vector2 screen) {
    float sx = screenSize.x > 0.0f ? static_cast<float>(viewport.w) / screenSize.x : 1.0f;
    float sy = Scale(viewport, screenSize);
    return {static_cast<float>(viewport.x) + screen.x * sx,
            static_cast<float>(viewport.y) + screen.y * sy};
}

}  // namespace df
