/*
 * Joins two sources of pictures: a name in the tile catalogue is painted from its row's recipe,
 * and every other name goes to the assets' painter.
 */
#include "app/GameArt.h"

#include "assets/Art.h"
#include "assets/TileArt.h"
#include "course/TileCatalogue.h"

namespace df {

TexturePainter GameArt::Painter() {
    TexturePainter art = Art::Painter();
    // Captured by value, since the returned painter outlives this call.
    return [art](const std::string& name) {
        if (const TileCatalogue::Row* row = TileCatalogue::Find(name)) {
            return PaintedTexture{TileArt::PaintCourseTile(row->recipe), Art::LookOf(name)};
        }
        return art(name);
    };
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names = Art::Names();
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        names.emplace_back(row.picture);
    }
    return names;
}

}  // namespace df
