#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameArt.h"
#include "assets/TileArt.h"
#include "course/TileCatalogue.h"
#include "platform/render/Offscreen.h"

namespace df {
namespace {

// Every tile in the catalogue reaches the screen under the name course files store: a whole,
// opaque picture of its own. A name past the last row paints nothing.
TEST(GameArt, EveryCatalogueTileIsPaintedOpaqueAndDistinctUnderItsName) {
    Offscreen target(16, 16);
    TextureCache art(target.renderer(), GameArt::Painter());
    std::vector<std::string> names = GameArt::Names();
    std::set<std::vector<Uint8>> pictures;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        EXPECT_EQ(std::count(names.begin(), names.end(), row.picture), 1) << row.picture;
        EXPECT_NE(art.Texture(row.picture), nullptr) << row.picture;
        SDL_Surface* s = TileArt::PaintCourseTile(row.recipe);
        ASSERT_NE(s, nullptr) << row.picture;
        EXPECT_EQ(s->w, TileArt::kSize);
        int seeThrough = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                seeThrough += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] != 255;
            }
        }
        // Ground covers its whole cell, or the table would show through.
        EXPECT_EQ(seeThrough, 0) << row.picture;
        const auto* p = static_cast<const Uint8*>(s->pixels);
        pictures.insert(std::vector<Uint8>(p, p + s->pitch * s->h));
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(pictures.size(), std::size(TileCatalogue::kRows));
    EXPECT_EQ(art.Texture("Course_" + std::to_string(TileCatalogue::kCount + 1)), nullptr);
    EXPECT_EQ(art.Texture("Course_0"), nullptr);
    // The assets' own textures still come through.
    EXPECT_NE(art.Texture("tile_grass"), nullptr);
}

}  // namespace
}  // namespace df
