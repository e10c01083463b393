#pragma once

#include <optional>
#include <string>

namespace df {

// How the simulated advertising services behave.
enum class AdsMode {
    Normal,   // loads take about a second; adverts wait for their close or skip button
    Instant,  // loads complete at the next frame; adverts close at the next frame
    Failing,  // every load and every video fails
    None,     // nothing ever loads or shows
};

std::optional<AdsMode> ParseAdsMode(const std::string& text);

}  // namespace df
