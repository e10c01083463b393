#pragma once

#include <SDL.h>

#include <string>
#include <vector>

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
    // Where the advert is not shown, so nobody is sold what they are doing: "Scene" in that
    // scene, "Scene:intent" in that scene loaded with that intent ("Scene:" with none).
    std::vector<std::string> hiddenIn;
};

}  // namespace df
