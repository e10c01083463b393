#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "assets/DiscSkin.h"
#include "platform/render/TextureCache.h"

namespace df {

// The game's textures, painted procedurally. Names:
//   discs      "disc" (plain base), "cue_ball", "target_disc", "shadow" (soft round shadow)
//   holes      "pocket", "hazard_hole", "cup"
//   table      "felt", "rail" (the first band's), "felt_N", "rail_N" (band N of
//              TableTheme), "wall"
//   course     "tile_grass", "tile_rough", "tile_sand", "tile_water", "tile_wall",
//              "tile_green"; the course tiles are painted by recipe (TileArt), under the
//              names the course's tile table gives them
//   interface  "panel", "button", "button_pressed", "rounded", "circle", "soft_circle",
//              "white", "coin", "star", "lock", "flag", "chevron"
//   lines      "arrow", "dotted_sheet" (4 x 16 cells of marching dots)
//   skins      DiscSkin::Key() ("skin:...")
class Art {
  public:
    static constexpr int kDiscSize = 192;

    // The painter the app hands to the engine's texture cache.
    static TexturePainter Painter();
    // The named textures (skins aside), for preloading, tools and tests.
    static std::vector<std::string> Names();

    // The painting itself (the caller frees the surface); null for an unknown name.
    static SDL_Surface* Paint(const std::string& name);
    static SDL_Surface* PaintSkin(const DiscSkin& skin, int size = kDiscSize);
    static TextureLook LookOf(const std::string& name);
};

}  // namespace df
