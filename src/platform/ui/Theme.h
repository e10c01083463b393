#pragma once

#include "platform/math/Color.h"

namespace df {

// The interface colours every widget and panel agrees on: a deep teal
// background, cream panels, dark ink and a few bright accents.
struct Theme {
    static constexpr Color kBackground = Color::Hex(0x0B2A2E);
    static constexpr Color kLetterbox = Color::Hex(0x071417);
    static constexpr Color kPanel = Color::Hex(0xFFF6E6);
    static constexpr Color kPanelEdge = Color::Hex(0xE3D2B4);
    static constexpr Color kPanelDark = Color::Hex(0x17373C);
    static constexpr Color kInk = Color::Hex(0x2B2B33);
    static constexpr Color kInkLight = Color::Hex(0xFFFFFF);
    static constexpr Color kPrimary = Color::Hex(0xFF8A2B);
    static constexpr Color kPrimaryDark = Color::Hex(0xD9631A);
    static constexpr Color kSecondary = Color::Hex(0x3FA9F5);
    static constexpr Color kSecondaryDark = Color::Hex(0x2378C2);
    static constexpr Color kSuccess = Color::Hex(0x5CCB5F);
    static constexpr Color kSuccessDark = Color::Hex(0x389A3C);
    static constexpr Color kDanger = Color::Hex(0xE8524A);
    static constexpr Color kCoin = Color::Hex(0xFFC93C);
    static constexpr Color kShadow = Color(0.0f, 0.0f, 0.0f, 0.45f);
};

}  // namespace df
