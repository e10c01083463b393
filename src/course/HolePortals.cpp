/*
 * Scans the grid once for portal tiles and answers pairing questions from the list that results. A
 * portal is known by its index in that list, so scan order alone decides which two pair up.
 */
#include "course/HolePortals.h"

#include "course/TileKinds.h"

namespace df {

HolePortals HolePortals::Of(const HoleLayout& layout) {
    HolePortals portals;
    for (int index = 0; index < HoleGrid::kCells; ++index) {
        HoleGrid::Cell cell = HoleGrid::CellOf(index);
        const HoleLayout::Painted& painted = layout.At(cell);
        if (TileKinds::ObstacleOf(painted.number) == TileCatalogue::Obstacle::Portal) {
            portals.portals_.push_back({cell, HoleGrid::CellCentre(layout.holeNumber(), cell).xy(),
                                        TileKinds::Facing(painted.quarterTurns)});
        }
    }
    return portals;
}

std::optional<std::size_t> HolePortals::PartnerOf(std::size_t i) const {
    // 1 - i swaps 0 and 1. A lone portal, or an index of 2 or more, gets nothing.
    if (portals_.size() < 2 || i > 1) {
        return std::nullopt;
    }
    return 1 - i;
}

std::string HolePortals::Problem() const {
    std::size_t n = portals_.size();
    if (n == 0 || n == 2) {
        return "";
    }
    std::string count = std::to_string(n) + (n == 1 ? " portal" : " portals");
    return count +
           ", not a pair: only the first two in cell order pair up, the rest play as "
           "fairway";
}

}  // namespace df
