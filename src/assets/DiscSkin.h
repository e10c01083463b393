#pragma once

#include <optional>
#include <string>

#include "platform/math/Color.h"

namespace df {

// How a disc is painted: two colours and a pattern on its face.
struct DiscSkin {
    enum class Pattern {
        Plain,
        Stripe,
        Ring,
        Dots,
        Star,
        Swirl,
        Checker,
        Half,
        Bullseye,
        Cross,
        Diamond,
        Wave,
    };
    static constexpr int kPatternCount = 12;

    Color base = Color::White();
    Color accent = Color::Black();
    Pattern pattern = Pattern::Plain;

    // The texture name of this look ("skin:..."), which sprites and images draw.
    std::string Key() const;
    // The look a texture name stands for; nothing for a name that is no skin key.
    static std::optional<DiscSkin> FromKey(const std::string& key);
    // The n-th skin of the built-in catalogue; every index gives a new look.
    static DiscSkin Catalogue(int index);
    static const char* PatternName(Pattern pattern);

    bool operator==(const DiscSkin&) const = default;
};

}  // namespace df
