#pragma once

#include "platform/math/Color.h"

namespace df {

// The colours of the game's table, course and discs, so every texture agrees.
// A deep teal table, warm wood and a few bright accents.
struct Palette {
    // Table and course.
    static constexpr Color kFelt = Color::Hex(0x1E7A6E);
    static constexpr Color kFeltDark = Color::Hex(0x0F4A45);
    static constexpr Color kFeltLight = Color::Hex(0x2A9484);
    static constexpr Color kWood = Color::Hex(0x8A5A32);
    static constexpr Color kWoodDark = Color::Hex(0x5A361C);
    static constexpr Color kWoodLight = Color::Hex(0xB57F4C);
    static constexpr Color kStone = Color::Hex(0x6B7C8F);
    static constexpr Color kStoneDark = Color::Hex(0x3F4B5A);
    static constexpr Color kGrass = Color::Hex(0x58B847);
    static constexpr Color kGrassDark = Color::Hex(0x3E8F33);
    static constexpr Color kRough = Color::Hex(0x3C7A2E);
    static constexpr Color kSand = Color::Hex(0xE8CF8E);
    static constexpr Color kSandDark = Color::Hex(0xC9A960);
    static constexpr Color kWater = Color::Hex(0x2E8FD6);
    static constexpr Color kWaterLight = Color::Hex(0x7CC8F5);
    static constexpr Color kHole = Color::Hex(0x0A1412);
    // A bright coral: at least 3:1 against every band's felt (TableTheme).
    static constexpr Color kHazard = Color::Hex(0xFF6A55);

    // Discs.
    static constexpr Color kCue = Color::Hex(0xF7F3E8);
    static constexpr Color kTarget = Color::Hex(0xF2B233);
    static constexpr Color kTargetAccent = Color::Hex(0xD0492F);

    static constexpr Color kAim = Color::Hex(0xFFFFFF);

    // Skin colours, bright enough to read on the felt.
    static constexpr Color kSkinColours[] = {
        Color::Hex(0xE94B3C), Color::Hex(0xF28C28), Color::Hex(0xF7C948), Color::Hex(0x8BC34A),
        Color::Hex(0x2DB37C), Color::Hex(0x26B6C6), Color::Hex(0x3D7DF2), Color::Hex(0x6A4FE0),
        Color::Hex(0xB14FD8), Color::Hex(0xEE5FA7), Color::Hex(0xFFFFFF), Color::Hex(0x2E2E38),
        Color::Hex(0x8D6E63), Color::Hex(0xB0BEC5),
    };
    static constexpr int kSkinColourCount =
        static_cast<int>(sizeof(kSkinColours) / sizeof(kSkinColours[0]));
};

}  // namespace df
