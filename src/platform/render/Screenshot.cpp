#include "platform/render/Screenshot.h"

#include <SDL_image.h>

namespace df {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) {
        error = SDL_GetError();
    } else {
        ok = Save(shot, path, error);
    }
    SDL_FreeSurface(shot);
    return ok;
}

bool Screenshot::Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    // A screen has no transparency: save it opaque whatever the surface holds.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(opaque);
    return ok;
}

}  // namespace df
