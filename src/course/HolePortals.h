#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "platform/math/Vector2.h"

namespace df {

// The portal tiles of one hole in cell order (rows from the top, left to right). The first and
// second are a pair: a ball into one comes out of the other. Any other portal is unpaired and
// plays as fairway; a hole should have none or exactly two.
class HolePortals {
  public:
    struct Portal {
        HoleGrid::Cell cell;
        Vector2 centre;  // course space
        Vector2 facing;  // unit: the tile's top, where a ball leaves it
    };

    static HolePortals Of(const HoleLayout& layout);

    const std::vector<Portal>& all() const { return portals_; }
    /// The other end of the pair for portal i, or nothing for an unpaired one.
    std::optional<std::size_t> PartnerOf(std::size_t i) const;
    /// What is wrong with the hole's portals ("1 portal, ..."), or empty when there are none
    /// or one pair.
    std::string Problem() const;

  private:
    std::vector<Portal> portals_;
};

}  // namespace df
