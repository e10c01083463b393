#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/core/ScreenFit.h"
#include "platform/math/Vector2.h"

namespace df {

// The portrait play area inside an output of any shape: the largest 9:16 box,
// centred, with bars on the long sides. Also maps points between the output
// (window or surface pixels) and the play area's own screen pixels.
class Letterbox {
  public:
    static constexpr int kAspectW = 9;
    static constexpr int kAspectH = 16;

    // Never empty: a 1x1 output still gets a 1x1 play area.
    static SDL_Rect Fit(int outputW, int outputH);
    /// The play area of a screen of `screen` pixels fitted as `fit` says: the portrait box,
    /// or the largest box of the screen's own shape, centred.
    static SDL_Rect Fit(int outputW, int outputH, Vector2 screen, ScreenFit fit);
    // The play-area size (in pixels) that fits an output of this size.
    static Vector2 PlaySize(int outputW, int outputH);

    // Output pixel -> play-area screen pixel (screenSize units), and back.
    static Vector2 OutputToScreen(const SDL_Rect& viewport, Vector2 screenSize, Vector2 output);
    static Vector2 ScreenToOutput(const SDL_Rect& viewport, Vector2 screenSize, Vector2 screen);
    // Output pixels per play-area screen pixel.
    static float Scale(const SDL_Rect& viewport, Vector2 screenSize);

  private:
    static SDL_Rect FitShape(int outputW, int outputH, std::int64_t aspectW, std::int64_t aspectH);
};

}  // namespace df
