/*
 * Turns a mode's lower-case name into its enum value; the match is exact, so "Normal" gives
 * nullopt.
 */
#include "platform/ads/AdsMode.h"

namespace df {

std::optional<AdsMode> ParseAdsMode(const std::string& text) {
    if (text == "normal") {
        return AdsMode::Normal;
    }
    if (text == "instant") {
        return AdsMode::Instant;
    }
    if (text == "failing") {
        return AdsMode::Failing;
    }
    if (text == "none") {
        return AdsMode::None;
    }
    return std::nullopt;
}

}  // namespace df
