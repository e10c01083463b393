#pragma once

#include <string>

#include "platform/math/Color.h"

namespace df {

// The look of the level table for one band of twenty levels: felt, rails and
// the ground around the table. Every band's felt is dark enough that the
// target discs and the hazard rims read on it.
struct TableTheme {
    enum class Rail { Wood, BrushedMetal, Marble, Neon, Gold };

    static constexpr int kCount = 5;
    static constexpr int kLevelsPerBand = 20;

    int band = 0;
    const char* name = "";
    Color feltDark;
    Color feltLight;
    Rail rail = Rail::Wood;
    Color railDark;
    Color railLight;
    Color background;

    /// The band (0 to kCount - 1) of a level number: 1-20 is 0, 21-40 is 1, ... 81-100 is 4;
    /// later levels go round the themes again, and a number below 1 plays as level 1.
    static int BandOf(int level);
    /// The theme of band `band` (0 to kCount - 1, held to that range).
    static const TableTheme& Of(int band);
    /// The theme a level number is played on.
    static const TableTheme& ForLevel(int level) { return Of(BandOf(level)); }
    /// Whether a level is the first of its band, the one that introduces its theme.
    static bool StartsBand(int level);

    /// The words that introduce a level's table: "A new table: NAME" for the first level of
    /// a band, empty for the others.
    static std::string Intro(int level);

    /// The texture names of this theme's felt and rail ("felt_N", "rail_N").
    std::string FeltTexture() const;
    std::string RailTexture() const;

    /// The relative luminance of a colour (sRGB channels, 0 to 1).
    static float Luminance(Color c);
    /// The contrast ratio of two colours, 1 (same) to 21 (black on white).
    static float Contrast(Color a, Color b);
};

}  // namespace df
