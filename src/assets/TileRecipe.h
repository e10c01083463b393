#pragma once

namespace df {

// The course tile pictures TileArt can paint, one recipe per look. A tile table names the
// recipe of each tile; a new look is a new recipe here and its layers in TileArt.
enum class TileRecipe {
    Fairway,
    Rough,
    Sand,
    Water,
    WallBlock,
    WallOneSide,
    WallCorner,
    Corridor,
    DeadEnd,
    CornerPost,
    DiagonalWall,
    SandHalf,
    WaterHalf,
    SandCorner,
    WaterCorner,
    PotBunker,
    Pond,
    RoughFringe,
    RoughDiagonal,
    PuttingGreen,
    GreenWithFringe,
    StonePost,
    Bridge,
    BoostArrows,
};

}  // namespace df
