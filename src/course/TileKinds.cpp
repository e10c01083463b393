/*
 * Answers what a numbered course tile is made of from fixed masks and formulas, keeping no state.
 * A tile is described once, unturned: SurfaceAt and WallAt turn the asked point back by the tile's
 * quarter turns and look it up there, while BoostDirection turns its answer forward. NumberOf and
 * QuarterTurns convert a stored name and rotation into the number and turn count that the other
 * methods take.
 */
#include "course/TileKinds.h"

#include <charconv>
#include <cmath>

namespace df {

namespace {

// Wall squares of an unturned tile, bit (row * 4 + column), rows from the top.
constexpr std::uint16_t kTopRow = 0x000F;
constexpr std::uint16_t kBottomRow = 0xF000;
constexpr std::uint16_t kLeftColumn = 0x1111;
constexpr std::uint16_t kRightColumn = 0x8888;

// Kinds without grid walls give 0, on which WallAt stops early. The slanted wall of kind 11 does
// not follow the grid squares, so it is absent here and told by HasDiagonalWall.
std::uint16_t WallMask(int number) {
    switch (number) {
        case 5:
            return 0xFFFF;  // wall block
        case 6:
            return kTopRow;  // wall on one side
        case 7:
            return kTopRow | kLeftColumn;  // wall corner
        case 8:
            return kTopRow | kBottomRow;  // corridor
        case 9:
            return kTopRow | kLeftColumn | kRightColumn;  // dead end
        case 10:
            return 0x0001;  // corner post
        default:
            return 0;
    }
}

// The ground of an unturned tile at (u, w): 0..1 from its left and from its top, as drawn.
Surface GroundAt(int number, float u, float w) {
    switch (number) {
        case 2:
            return Surface::Rough;
        case 3:
            return Surface::Sand;
        case 4:
            return Surface::Water;
        case 12:
            return w < 0.5f ? Surface::Sand : Surface::Fairway;
        case 13:
            return w < 0.5f ? Surface::Water : Surface::Fairway;
        case 14:
            // A quarter disc about the top-left corner, reaching 0.72 of the cell along the top
            // and left edges.
            return std::hypot(u, w) < 0.72f ? Surface::Sand : Surface::Fairway;
        case 15:
            return std::hypot(u, w) < 0.72f ? Surface::Water : Surface::Fairway;
        case 16:
            return std::hypot(u - 0.5f, w - 0.5f) < 0.32f ? Surface::Sand : Surface::Fairway;
        case 17:
            return std::hypot(u - 0.5f, w - 0.5f) < 0.34f ? Surface::Water : Surface::Fairway;
        case 18:
            return w < 0.3f ? Surface::Rough : Surface::Fairway;
        case 19:
            return u + w < 1.0f ? Surface::Rough : Surface::Fairway;
        case 20:
            return Surface::Green;
        case 21:
            return w < 0.22f ? Surface::Fairway : Surface::Green;
        case 23:
            return u >= 0.22f && u <= 0.78f ? Surface::Boards : Surface::Water;
        default:
            return Surface::Fairway;  // fairway, and the grass beside walls, posts and arrows
    }
}

bool Valid(int number) {
    return number >= 1 && number <= TileKinds::kCount;
}

}  // namespace

std::optional<int> TileKinds::NumberOf(std::string_view spriteName) {
    constexpr std::string_view kPrefix = "Course_";
    if (!spriteName.starts_with(kPrefix)) {
        return std::nullopt;
    }
    std::string_view digits = spriteName.substr(kPrefix.size());
    // Refusing a leading zero leaves one spelling per tile: "Course_3" is tile 3, "Course_03" is
    // nothing.
    if (digits.empty() || digits.front() == '0') {
        return std::nullopt;
    }
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first foreign character, so "3x" is caught by the end check; it
    // accepts a minus sign, so "-3" is caught by Valid.
    if (ec != std::errc() || end != digits.data() + digits.size() || !Valid(number)) {
        return std::nullopt;
    }
    return number;
}

int TileKinds::QuarterTurns(int degrees) {
    // 269 / 90 is 2.99 and rounds to 3. For -90 the result is -1, and since % keeps the sign,
    // adding 4 before the second % gives 3.
    int turns = static_cast<int>(std::lround(static_cast<double>(degrees) / 90.0));
    return ((turns % kQuarters) + kQuarters) % kQuarters;
}

Vector2 TileKinds::Turn(Vector2 v, int quarterTurns) {
    int turns = ((quarterTurns % kQuarters) + kQuarters) % kQuarters;
    for (int i = 0; i < turns; ++i) {
        // One turn takes up (0, 1) to left (-1, 0).
        v = {-v.y, v.x};
    }
    return v;
}

Surface TileKinds::SurfaceAt(int number, int quarterTurns, Vector2 offset) {
    // Tile 12 turned once has its sand on the left: offset (-0.4, 0) turns back to (0, 0.4), so w
    // is 0.1 and the answer is Sand.
    Vector2 unturned = Turn(offset, -quarterTurns);
    return GroundAt(number, unturned.x + 0.5f, 0.5f - unturned.y);
}

bool TileKinds::WallAt(int number, int quarterTurns, int column, int row) {
    std::uint16_t mask = Valid(number) ? WallMask(number) : 0;
    if (mask == 0) {
        return false;
    }
    // Squares are turned about the grid's middle, 1.5 squares in. For tile 6 turned once, column
    // 0, row 2 is (-1.5, -0.5), turns back to (-0.5, 1.5), and so reads column 1, row 0: wall.
    float half = (kQuarters - 1) / 2.0f;
    Vector2 centre{(static_cast<float>(column) - half), (half - static_cast<float>(row))};
    Vector2 unturned = Turn(centre, -quarterTurns);
    int artColumn = static_cast<int>(std::lround(unturned.x + half));
    int artRow = static_cast<int>(std::lround(half - unturned.y));
    return (mask >> (artRow * kQuarters + artColumn) & 1u) != 0;
}

float TileKinds::PostRadius(int number) {
    return number == 22 ? 0.2f : 0.0f;
}

bool TileKinds::HasDiagonalWall(int number) {
    return number == 11;
}

std::optional<Vector2> TileKinds::BoostDirection(int number, int quarterTurns) {
    if (number != 24) {
        return std::nullopt;
    }
    return Turn({0.0f, 1.0f}, quarterTurns);
}

}  // namespace df
