/*
 * Converts a skin to its texture name and back, and derives skins from a catalogue index. Key and
 * FromKey share one text format, so a change to either must be matched in the other. The pattern
 * travels as its enum number, which ties keys to the order of the enumerators.
 */
#include "assets/DiscSkin.h"

#include <cstdio>

#include "assets/Palette.h"

namespace df {

std::string DiscSkin::Key() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "skin:%d:%02x%02x%02x:%02x%02x%02x", static_cast<int>(pattern),
                  Color::ToByte(base.r), Color::ToByte(base.g), Color::ToByte(base.b),
                  Color::ToByte(accent.r), Color::ToByte(accent.g), Color::ToByte(accent.b));
    return buf;
}

std::optional<DiscSkin> DiscSkin::FromKey(const std::string& key) {
    int pattern = 0;
    unsigned base = 0;
    unsigned accent = 0;
    int used = 0;
    // %n stores how many characters were read; requiring that to equal the key's length rejects
    // trailing text. The range check precedes the cast, so pattern 12 is refused.
    if (std::sscanf(key.c_str(), "skin:%d:%6x:%6x%n", &pattern, &base, &accent, &used) != 3 ||
        used != static_cast<int>(key.size()) || pattern < 0 || pattern >= kPatternCount) {
        return std::nullopt;
    }
    DiscSkin skin;
    skin.pattern = static_cast<Pattern>(pattern);
    skin.base = Color::Hex(base);
    skin.accent = Color::Hex(accent);
    return skin;
}

DiscSkin DiscSkin::Catalogue(int index) {
    if (index < 0) {
        index = -index;
    }
    const int colours = Palette::kSkinColourCount;
    // Walk colours and patterns at co-prime strides so neighbours differ in both.
    int round = index / (colours * kPatternCount);
    int i = index % (colours * kPatternCount);
    int base = i % colours;
    // Adding the lap number shifts the pattern on each pass through the 14 colours. Index 15 has
    // base 1 and lap 1, giving pattern 16 % 12 = 4 and accent 9.
    int pattern = (i + i / colours) % kPatternCount;
    int accent = (base + 3 + (i / colours) * 5 + round) % colours;
    // Index 70 gives base 0 and accent 28 % 14 = 0, so the accent moves on to 1.
    if (accent == base) {
        accent = (accent + 1) % colours;
    }
    DiscSkin skin;
    skin.base = Palette::kSkinColours[base];
    skin.accent = Palette::kSkinColours[accent];
    skin.pattern = static_cast<Pattern>(pattern);
    return skin;
}

const char* DiscSkin::PatternName(Pattern pattern) {
    switch (pattern) {
        case Pattern::Plain:
            return "plain";
        case Pattern::Stripe:
            return "stripe";
        case Pattern::Ring:
            return "ring";
        case Pattern::Dots:
            return "dots";
        case Pattern::Star:
            return "star";
        case Pattern::Swirl:
            return "swirl";
        case Pattern::Checker:
            return "checker";
        case Pattern::Half:
            return "half";
        case Pattern::Bullseye:
            return "bullseye";
        case Pattern::Cross:
            return "cross";
        case Pattern::Diamond:
            return "diamond";
        case Pattern::Wave:
            return "wave";
    }
    return "plain";
}

}  // namespace df
