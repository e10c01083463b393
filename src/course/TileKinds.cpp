/*
 * Answers what a turned tile is made of at a place by turning the question back instead of the
 * tile. Offsets and wall squares go through Turn with the negated quarter turns and are then
 * looked up in the unturned catalogue row. A number outside the catalogue reads as plain fairway
 * without walls, post or arrows.
 */
#include "course/TileKinds.h"

#include <cmath>

#include "course/TileCatalogue.h"

namespace df {

namespace {

using Patch = TileCatalogue::Patch;

bool InPatch(const TileCatalogue::Ground& g, float u, float w) {
    switch (g.shape) {
        case Patch::None:
            return false;
        case Patch::TopBand:
            return w < g.a;
        case Patch::TopLeftHalf:
            return u + w < 1.0f;
        case Patch::CornerDisc:
            // Measured from (0, 0), the tile's top-left corner, since w grows downwards.
            return std::hypot(u, w) < g.a;
        case Patch::CentreDisc:
            return std::hypot(u - 0.5f, w - 0.5f) < g.a;
        case Patch::MiddleStrip:
            return u >= g.a && u <= g.b;
    }
    return false;
}

// The ground of an unturned tile at (u, w): 0..1 from its left and from its top, as drawn.
// Fairway is also the grass beside walls, posts and arrows, and what no tile has.
Surface GroundAt(int number, float u, float w) {
    const TileCatalogue::Row* row = TileCatalogue::Find(number);
    if (!row) {
        return Surface::Fairway;
    }
    return InPatch(row->ground, u, w) ? row->ground.patch : row->ground.base;
}

}  // namespace

std::optional<int> TileKinds::NumberOf(std::string_view spriteName) {
    const TileCatalogue::Row* row = TileCatalogue::Find(spriteName);
    if (!row) {
        return std::nullopt;
    }
    return row->number;
}

int TileKinds::QuarterTurns(int degrees) {
    // Rounding absorbs angles stored a degree short: 269 / 90 is 2.99, which gives 3. The line
    // below wraps -90 from -1 to 3.
    int turns = static_cast<int>(std::lround(static_cast<double>(degrees) / 90.0));
    return ((turns % kQuarters) + kQuarters) % kQuarters;
}

Vector2 TileKinds::Turn(Vector2 v, int quarterTurns) {
    int turns = ((quarterTurns % kQuarters) + kQuarters) % kQuarters;
    for (int i = 0; i < turns; ++i) {
        // One counter-clockwise quarter with y up: (0, 1) becomes (-1, 0).
        v = {-v.y, v.x};
    }
    return v;
}

Surface TileKinds::SurfaceAt(int number, int quarterTurns, Vector2 offset) {
    Vector2 unturned = Turn(offset, -quarterTurns);
    // Moves the origin from the centre to the top-left corner and flips y, because w counts from
    // the top.
    return GroundAt(number, unturned.x + 0.5f, 0.5f - unturned.y);
}

// Covers only the wall grid; posts and the diagonal wall have no bits in it and are asked for
// separately.
bool TileKinds::WallAt(int number, int quarterTurns, int column, int row) {
    const TileCatalogue::Row* tile = TileCatalogue::Find(number);
    std::uint16_t mask = tile ? tile->walls : 0;
    if (mask == 0) {
        return false;
    }
    // Square centres sit at -1.5 to 1.5 about the middle, so quarter turns map them onto one
    // another.
    float half = (kQuarters - 1) / 2.0f;
    Vector2 centre{(static_cast<float>(column) - half), (half - static_cast<float>(row))};
    Vector2 unturned = Turn(centre, -quarterTurns);
    int artColumn = static_cast<int>(std::lround(unturned.x + half));
    int artRow = static_cast<int>(std::lround(half - unturned.y));
    // Tile 6 turned once, column 0, row 2: the centre (-1.5, -0.5) turns back to (-0.5, 1.5), art
    // column 1, row 0. Bit 1 of the top row is set, so the wall now stands on the left.
    return (mask >> (artRow * kQuarters + artColumn) & 1u) != 0;
}

float TileKinds::PostRadius(int number) {
    const TileCatalogue::Row* row = TileCatalogue::Find(number);
    return row ? row->postRadius : 0.0f;
}

bool TileKinds::HasDiagonalWall(int number) {
    const TileCatalogue::Row* row = TileCatalogue::Find(number);
    return row && row->diagonalWall;
}

std::optional<Vector2> TileKinds::BoostDirection(int number, int quarterTurns) {
    const TileCatalogue::Row* row = TileCatalogue::Find(number);
    if (!row || !row->boost) {
        return std::nullopt;
    }
    return Turn({0.0f, 1.0f}, quarterTurns);
}

}  // namespace df
