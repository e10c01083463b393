#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "assets/TileRecipe.h"
#include "course/CourseRules.h"

namespace df {

// The course tiles, one row each: the name course files store, what a ball meets on the tile
// and the recipe of its picture. Play, the walls, the editor's palette and the pictures read
// these rows; a new tile is a new row here (and a new TileRecipe if it needs a new look).
// Shapes are given for the tile unturned, in its own (u, w): 0..1 from its left and from its
// top.
class TileCatalogue {
  public:
    // Where a tile's second ground lies; the rest of the tile is its base ground.
    enum class Patch {
        None,
        TopBand,      // w < a
        TopLeftHalf,  // u + w < 1
        CornerDisc,   // within a of the top-left corner
        CentreDisc,   // within a of the middle
        MiddleStrip,  // a <= u <= b
    };
    struct Ground {
        Surface base;
        Patch shape;
        Surface patch;
        float a;
        float b;
    };
    struct Row {
        int number;           // N of "Course_N"
        const char* picture;  // the tile name course files store and the picture's name
        Ground ground;
        std::uint16_t walls;  // the 4 x 4 quarter-cell wall grid, bit (row * 4 + column), top row 0
        float postRadius;     // a round post in the middle, in cells; 0 without one
        bool diagonalWall;    // a wall over the top-left half
        bool boost;           // arrows pushing towards the tile's top
        TileRecipe recipe;
    };

    static constexpr std::uint16_t kTopRow = 0x000F;
    static constexpr std::uint16_t kBottomRow = 0xF000;
    static constexpr std::uint16_t kLeftColumn = 0x1111;
    static constexpr std::uint16_t kRightColumn = 0x8888;

    // Rows in number order: row i is "Course_" i + 1. Each row reads
    //   {number, picture, ground {base, patch shape, patch, a, b},
    //    walls, post radius, diagonal wall, boost, recipe}
    // clang-format off
    static constexpr Row kRows[] = {
        {1,  "Course_1",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0, 0, false, false, TileRecipe::Fairway},
        {2,  "Course_2",  {Surface::Rough, Patch::None, Surface::Rough, 0, 0},
         0, 0, false, false, TileRecipe::Rough},
        {3,  "Course_3",  {Surface::Sand, Patch::None, Surface::Sand, 0, 0},
         0, 0, false, false, TileRecipe::Sand},
        {4,  "Course_4",  {Surface::Water, Patch::None, Surface::Water, 0, 0},
         0, 0, false, false, TileRecipe::Water},
        {5,  "Course_5",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0xFFFF, 0, false, false, TileRecipe::WallBlock},
        {6,  "Course_6",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         kTopRow, 0, false, false, TileRecipe::WallOneSide},
        {7,  "Course_7",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         kTopRow | kLeftColumn, 0, false, false, TileRecipe::WallCorner},
        {8,  "Course_8",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         kTopRow | kBottomRow, 0, false, false, TileRecipe::Corridor},
        {9,  "Course_9",  {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         kTopRow | kLeftColumn | kRightColumn, 0, false, false, TileRecipe::DeadEnd},
        {10, "Course_10", {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0x0001, 0, false, false, TileRecipe::CornerPost},
        {11, "Course_11", {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0, 0, true, false, TileRecipe::DiagonalWall},
        {12, "Course_12", {Surface::Fairway, Patch::TopBand, Surface::Sand, 0.5f, 0},
         0, 0, false, false, TileRecipe::SandHalf},
        {13, "Course_13", {Surface::Fairway, Patch::TopBand, Surface::Water, 0.5f, 0},
         0, 0, false, false, TileRecipe::WaterHalf},
        {14, "Course_14", {Surface::Fairway, Patch::CornerDisc, Surface::Sand, 0.72f, 0},
         0, 0, false, false, TileRecipe::SandCorner},
        {15, "Course_15", {Surface::Fairway, Patch::CornerDisc, Surface::Water, 0.72f, 0},
         0, 0, false, false, TileRecipe::WaterCorner},
        {16, "Course_16", {Surface::Fairway, Patch::CentreDisc, Surface::Sand, 0.32f, 0},
         0, 0, false, false, TileRecipe::PotBunker},
        {17, "Course_17", {Surface::Fairway, Patch::CentreDisc, Surface::Water, 0.34f, 0},
         0, 0, false, false, TileRecipe::Pond},
        {18, "Course_18", {Surface::Fairway, Patch::TopBand, Surface::Rough, 0.3f, 0},
         0, 0, false, false, TileRecipe::RoughFringe},
        {19, "Course_19", {Surface::Fairway, Patch::TopLeftHalf, Surface::Rough, 0, 0},
         0, 0, false, false, TileRecipe::RoughDiagonal},
        {20, "Course_20", {Surface::Green, Patch::None, Surface::Green, 0, 0},
         0, 0, false, false, TileRecipe::PuttingGreen},
        {21, "Course_21", {Surface::Green, Patch::TopBand, Surface::Fairway, 0.22f, 0},
         0, 0, false, false, TileRecipe::GreenWithFringe},
        {22, "Course_22", {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0, 0.2f, false, false, TileRecipe::StonePost},
        {23, "Course_23", {Surface::Water, Patch::MiddleStrip, Surface::Boards, 0.22f, 0.78f},
         0, 0, false, false, TileRecipe::Bridge},
        {24, "Course_24", {Surface::Fairway, Patch::None, Surface::Fairway, 0, 0},
         0, 0, false, true, TileRecipe::BoostArrows},
    };
    // clang-format on
    static constexpr int kCount = static_cast<int>(std::size(kRows));

    /// The row of tile `number` (1..kCount), or null for any other number.
    static constexpr const Row* Find(int number) {
        return number >= 1 && number <= kCount ? &kRows[number - 1] : nullptr;
    }
    /// The row whose picture is exactly `picture` (case and all), or null.
    static constexpr const Row* Find(std::string_view picture) {
        for (const Row& row : kRows) {
            if (picture == row.picture) {
                return &row;
            }
        }
        return nullptr;
    }

    /// Whether row i carries number i + 1 and the name "Course_" i + 1, as course files and the
    /// editor's picture list count them.
    static constexpr bool Numbered() {
        constexpr std::string_view kPrefix = "Course_";
        for (int i = 0; i < kCount; ++i) {
            std::string_view name = kRows[i].picture;
            if (kRows[i].number != i + 1 || !name.starts_with(kPrefix) ||
                DecimalOf(name.substr(kPrefix.size())) != i + 1) {
                return false;
            }
        }
        return true;
    }

  private:
    // Plain decimal digits without a leading zero, or -1.
    static constexpr int DecimalOf(std::string_view digits) {
        if (digits.empty() || digits.front() == '0') {
            return -1;
        }
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                return -1;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }
};

static_assert(TileCatalogue::Numbered(), "tile rows are numbered 1.. in order, named Course_N");

}  // namespace df
