#pragma once

#include <vector>

#include "platform/ads/HousePromo.h"

namespace df {

// The game's own modes and shops, as its simulated adverts promote them.
class HousePromos {
  public:
    static std::vector<HousePromo> List();
};

}  // namespace df
