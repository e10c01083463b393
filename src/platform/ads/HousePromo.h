#pragma once

#include <SDL.h>

#include <string>

namespace df {

// What a simulated advert promotes: the game hands its own list to the engine,
// which cycles through it for banners, interstitials and videos.
struct HousePromo {
    std::string title;
    std::string line;
    std::string action;  // the call-to-action button
    SDL_Color top;       // background gradient
    SDL_Color bottom;
    SDL_Color accent;
    // The scene a tap on an interstitial's call to action opens; empty: none.
    std::string scene;
};

}  // namespace df
