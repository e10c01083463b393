#include "app/GameArt.h"

#include "assets/Art.h"
#include "assets/TileArt.h"
#include "course/TileCatalogue.h"

namespace df {

namespace {

constexpr TileArt::Part kParts[] = {TileArt::Part::WindmillBlades, TileArt::Part::GateBar,
                                    TileArt::Part::Bumper, TileArt::Part::PortalSwirl};

}  // namespace

TexturePainter GameArt::Painter() {
    TexturePainter art = Art::Painter();
    return [art](const std::string& name) {
        if (const TileCatalogue::Row* row = TileCatalogue::Find(name)) {
            return PaintedTexture{TileArt::PaintCourseTile(row->recipe), Art::LookOf(name)};
        }
        for (TileArt::Part part : kParts) {
            if (name == TileArt::PartName(part)) {
                return PaintedTexture{TileArt::PaintPart(part), Art::LookOf(name)};
            }
        }
        return art(name);
    };
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names = Art::Names();
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        names.emplace_back(row.picture);
    }
    for (TileArt::Part part : kParts) {
        names.emplace_back(TileArt::PartName(part));
    }
    return names;
}

}  // namespace df
