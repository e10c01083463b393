#pragma once

#include <SDL.h>

#include "platform/math/Color.h"

namespace df {

// The course's ground: plain surfaces and the 24 course tiles ("Course_1" to
// "Course_24"), each square and drawn so its edges meet a neighbour's at any
// quarter turn (walls are a quarter tile deep wherever they touch an edge).
//   1 fairway  2 rough  3 sand  4 water  5 wall block
//   6 wall on one side  7 wall corner  8 corridor  9 dead end  10 corner post
//   11 diagonal wall  12 sand half  13 water half  14 sand corner  15 water corner
//   16 pot bunker  17 pond  18 rough fringe  19 rough diagonal  20 putting green
//   21 green with fringe  22 stone post  23 bridge over water  24 boost arrows
class TileArt {
  public:
    enum class Ground { Grass, Rough, Sand, Water, Bricks, Green, Wood };
    static constexpr int kSize = 128;
    static constexpr int kCourseTileCount = 24;

    // The colour of a ground at a pixel of a tile.
    static Color GroundColor(Ground ground, float x, float y);
    static SDL_Surface* PaintGround(Ground ground);
    // Null outside 1..kCourseTileCount.
    static SDL_Surface* PaintCourseTile(int number);
};

}  // namespace df
