#include "shot/SeatColours.h"

namespace df {

Color SeatColours::Of(int seat) {
    // White, orange, sky blue, reddish purple.
    static constexpr Color kColours[kSeats] = {Color::Hex(0xFFFFFF), Color::Hex(0xE69F00),
                                               Color::Hex(0x56B4E9), Color::Hex(0xCC79A7)};
    int at = seat < 0 ? 0 : seat % kSeats;
    return kColours[at];
}

}  // namespace df
