#pragma once

namespace df {

// The store keys of the advertising markers: the ad test panel raises and
// lowers them, the shot budget raises "adss_gameover". They are kept here,
// beside their writer, and the store's key list refers to them.
struct AdMarkerKeys {
    static constexpr const char* kGameover = "adss_gameover";
    static constexpr const char* kClear = "adss_clear";
    static constexpr const char* kPause = "adss_pause";
};

}  // namespace df
