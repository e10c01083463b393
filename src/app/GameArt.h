#pragma once

#include <string>
#include <vector>

#include "platform/render/TextureCache.h"

namespace df {

// The game's pictures as the app hands them to the renderers: the assets' textures, and every
// course tile of the catalogue painted by its row's recipe under the row's picture name.
class GameArt {
  public:
    /// The painter for a texture cache that draws the game (its scenes and tools). Stateless;
    /// safe to call from the thread that paints ahead.
    static TexturePainter Painter();
    /// Art::Names() followed by the tile pictures in catalogue order, for tools and tests.
    static std::vector<std::string> Names();
};

}  // namespace df
