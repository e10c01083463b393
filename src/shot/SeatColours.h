#pragma once

#include "platform/math/Color.h"

namespace df {

// The ball colour of each hot-seat seat: a set told apart by colour-blind players (after Okabe
// and Ito) and kept light enough to stand out on grass, sand, water and boards alike.
class SeatColours {
  public:
    static constexpr int kSeats = 4;

    /// The colour of seat `seat` (0-based); seats past the set go round it again.
    static Color Of(int seat);
};

}  // namespace df
