#pragma once

#include <SDL.h>

#include "assets/TileRecipe.h"
#include "platform/math/Color.h"

namespace df {

// The course's ground: plain surfaces and the course tile pictures, each square and drawn so
// its edges meet a neighbour's at any quarter turn (walls are a quarter tile deep wherever they
// touch an edge). Which tile wears which recipe is the course's tile table.
class TileArt {
  public:
    enum class Ground { Grass, Rough, Sand, Water, Bricks, Green, Wood };
    static constexpr int kSize = 128;

    // The colour of a ground at a pixel of a tile.
    static Color GroundColor(Ground ground, float x, float y);
    static SDL_Surface* PaintGround(Ground ground);
    /// Paints a course tile picture of kSize pixels by its recipe (the caller frees it); null
    /// for a value that names no recipe.
    static SDL_Surface* PaintCourseTile(TileRecipe recipe);
};

}  // namespace df
