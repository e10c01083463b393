/*
 * Turns a level number into the look of its table. The number goes through BandOf to a band index,
 * and Of uses that index to pick a row of one constant table. BandOf wraps high levels round while
 * Of clamps, so both end on an existing row. Luminance and Contrast measure how well two colours
 * stand apart.
 */
#include "assets/TableTheme.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace df {

namespace {

const std::array<TableTheme, TableTheme::kCount>& Themes() {
    using R = TableTheme::Rail;
    // Row order matters: Of looks up by position, while the texture names use the band number
    // stored in the row, so the two must agree.
    static const std::array<TableTheme, TableTheme::kCount> themes = {{
        {0, "Club Green", Color::Hex(0x0C3B2E), Color::Hex(0x14533C), R::Wood, Color::Hex(0x5A361C),
         Color::Hex(0xB57F4C), Color::Hex(0x0B2A28)},
        {1, "Steel Blue", Color::Hex(0x0D2848), Color::Hex(0x1D4C7C), R::BrushedMetal,
         Color::Hex(0x5C6773), Color::Hex(0xD7DEE6), Color::Hex(0x0A1626)},
        {2, "Marble Hall", Color::Hex(0x2A1740), Color::Hex(0x4A2E6A), R::Marble,
         Color::Hex(0xA9A4AE), Color::Hex(0xF4F1EC), Color::Hex(0x1A1024)},
        {3, "Neon Night", Color::Hex(0x07071A), Color::Hex(0x16163A), R::Neon, Color::Hex(0x7A1FA8),
         Color::Hex(0x3CF2FF), Color::Hex(0x030310)},
        {4, "Gold Room", Color::Hex(0x141414), Color::Hex(0x2E2A26), R::Gold, Color::Hex(0x7A5410),
         Color::Hex(0xFFD86A), Color::Hex(0x0E0C08)},
    }};
    return themes;
}

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

int TableTheme::BandOf(int level) {
    // Level 101 gives index 100, then 100 / 20 = 5, and 5 % 5 = 0, the first theme again.
    int index = std::max(level, 1) - 1;
    return (index / kLevelsPerBand) % kCount;
}

const TableTheme& TableTheme::Of(int band) {
    return Themes()[static_cast<std::size_t>(std::clamp(band, 0, kCount - 1))];
}

bool TableTheme::StartsBand(int level) {
    // Without the lower bound, level -19 would pass, since -20 % 20 is 0.
    return level >= 1 && (level - 1) % kLevelsPerBand == 0;
}

std::string TableTheme::Intro(int level) {
    if (!StartsBand(level)) {
        return "";
    }
    return std::string("A new table: ") + ForLevel(level).name;
}

std::string TableTheme::FeltTexture() const {
    return "felt_" + std::to_string(band);
}

std::string TableTheme::RailTexture() const {
    return "rail_" + std::to_string(band);
}

float TableTheme::Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float TableTheme::Contrast(Color a, Color b) {
    float la = Luminance(a);
    float lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace df
