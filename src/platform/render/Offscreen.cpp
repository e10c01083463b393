/*
 * Pairs a surface of at least 1x1 pixels with a software renderer drawing into it; if either
 * creation fails, the renderer stays null.
 */
#include "platform/render/Offscreen.h"

#include <algorithm>

namespace df {

Offscreen::Offscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
}

Offscreen::~Offscreen() {
    // The renderer goes first because it still refers to the surface.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

}  // namespace df
