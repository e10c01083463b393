#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "assets/TileArt.h"
#include "course/CourseTiles.h"
#include "course/TileCatalogue.h"
#include "course/TileKinds.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace df {
namespace {

using Ground = TileArt::Ground;
using Row = TileCatalogue::Row;

// What the picture must show where play finds a surface, or a wall.
Ground LookOf(Surface surface) {
    switch (surface) {
        case Surface::Green:
            return Ground::Green;
        case Surface::Fairway:
            return Ground::Grass;
        case Surface::Rough:
            return Ground::Rough;
        case Surface::Sand:
            return Ground::Sand;
        case Surface::Boards:
            return Ground::Wood;
        case Surface::Water:
            return Ground::Water;
    }
    return Ground::Grass;
}

// What play says lies at (u, w) of the unturned tile, 0..1 from its left and its top.
Ground PlayedAt(const Row& row, float u, float w) {
    int column = std::min(static_cast<int>(u * 4), 3);
    int line = std::min(static_cast<int>(w * 4), 3);
    bool wall = TileKinds::WallAt(row.number, 0, column, line) ||
                (TileKinds::HasDiagonalWall(row.number) && u + w < 1.0f) ||
                std::hypot(u - 0.5f, w - 0.5f) < TileKinds::PostRadius(row.number);
    if (wall) {
        return Ground::Bricks;
    }
    return LookOf(TileKinds::SurfaceAt(row.number, 0, {u - 0.5f, 0.5f - w}));
}

// Away from every edge by more than the pictures' wobbles, rims and shadows, and clear of the
// tile's border, where raised things that reach it have a rim too.
bool Interior(const Row& row, float u, float w) {
    constexpr float kReach = 0.12f;
    constexpr float kBorder = 0.0625f;
    if (std::min({u, w, 1.0f - u, 1.0f - w}) < kBorder) {
        return false;
    }
    Ground here = PlayedAt(row, u, w);
    for (int k = 0; k < 8; ++k) {
        float angle = static_cast<float>(k) * 0.785398f;
        float nu = std::clamp(u + kReach * std::cos(angle), 0.0f, 0.999f);
        float nw = std::clamp(w + kReach * std::sin(angle), 0.0f, 0.999f);
        if (PlayedAt(row, nu, nw) != here) {
            return false;
        }
    }
    return true;
}

using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Picture Own(SDL_Surface* s) {
    return Picture(s, SDL_FreeSurface);
}

const Uint8* PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// The picture and the ball agree: inside every region of a tile the picture shows, pixel for
// pixel, the plain ground of what the ball meets there (walls and posts are bricks). Arrows are
// drawn over their tile's ground, so those tiles are left to the pictures' distinctness.
TEST(TileCatalogue, EveryPictureShowsWhatItsRowGivesTheBall) {
    constexpr Ground kGrounds[] = {Ground::Grass,  Ground::Rough, Ground::Sand, Ground::Water,
                                   Ground::Bricks, Ground::Green, Ground::Wood};
    constexpr const char* kNames[] = {"grass", "rough", "sand", "water", "bricks", "green", "wood"};
    std::vector<Picture> plain;
    for (Ground g : kGrounds) {
        plain.push_back(Own(TileArt::PaintGround(g)));
    }
    constexpr int kSamples = 16;
    for (const Row& row : TileCatalogue::kRows) {
        if (row.boost) {
            continue;
        }
        Picture tile = Own(TileArt::PaintCourseTile(row.recipe));
        ASSERT_NE(tile, nullptr) << row.picture;
        std::set<Ground> present;
        std::set<Ground> checked;
        for (int i = 0; i < kSamples; ++i) {
            for (int j = 0; j < kSamples; ++j) {
                float u = (static_cast<float>(i) + 0.5f) / kSamples;
                float w = (static_cast<float>(j) + 0.5f) / kSamples;
                present.insert(PlayedAt(row, u, w));
                if (!Interior(row, u, w)) {
                    continue;
                }
                int x = static_cast<int>(u * TileArt::kSize);
                int y = static_cast<int>(w * TileArt::kSize);
                Ground expected = PlayedAt(row, u, w);
                std::size_t g = static_cast<std::size_t>(
                    std::find(std::begin(kGrounds), std::end(kGrounds), expected) -
                    std::begin(kGrounds));
                const Uint8* want = PixelAt(plain[g].get(), x, y);
                const Uint8* got = PixelAt(tile.get(), x, y);
                for (int c = 0; c < 3; ++c) {
                    ASSERT_LE(std::abs(want[c] - got[c]), 2)
                        << row.picture << " at u " << u << ", w " << w << " shows no " << kNames[g];
                }
                checked.insert(expected);
            }
        }
        // Every ground of the tile, however small, is looked at somewhere inside it.
        EXPECT_EQ(checked, present) << row.picture;
    }
}

// The course scene's template of tile N builds the picture of row N, as GetTilePrefab finds
// templates by the number in the tile name.
TEST(TileCatalogue, CourseTemplatesFollowTheRows) {
    test::TestEngine t;
    Scene& scene = t.Load("Tiles", [](Scene&) {});
    std::vector<Template> tiles = CourseTiles::Tiles();
    ASSERT_EQ(tiles.size(), std::size(TileCatalogue::kRows));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Row& row = TileCatalogue::kRows[i];
        GameObject* tile = tiles[i].Build(scene);
        EXPECT_EQ(tile->name(), row.picture);
        EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->sprite, row.picture);
        EXPECT_EQ(TileKinds::NumberOf(row.picture), static_cast<int>(i) + 1);
    }
}

}  // namespace
}  // namespace df
