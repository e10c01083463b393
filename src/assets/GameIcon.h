#pragma once

#include <SDL.h>

namespace df {

// The game's icon: a cue disc on the felt and a target disc dropping into the
// pocket, painted from the game's own disc and hole textures at any size.
class GameIcon {
  public:
    // The sizes a desktop looks for, in pixels.
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

    // A square RGBA32 picture (the caller frees it); null when size < 1.
    static SDL_Surface* Paint(int size);
};

}  // namespace df
