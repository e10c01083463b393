#pragma once

#include <SDL_image.h>

namespace df {

// SDL_image's functions the game uses (the window's icon, screenshots), found on first use
// rather than when the program loads: the image codecs are no part of a window's first frame.
struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;

    /// The functions, loaded once for the process on the first call; null when the library or
    /// one of them is missing (SDL_GetError says why).
    static const ImageLibrary* Get();
};

}  // namespace df
