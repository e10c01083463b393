/*
 * Places the parts of an advert on the screen and picks the presses out of the sampled input.
 * Sizes and margins are mostly multiplied by Unit(screen), so they grow together. Rectangles are
 * given by their top left corner, with y growing downwards.
 */
#include "platform/ads/AdLayout.h"

#include "platform/input/Input.h"

namespace df {

// With a unit of 2, a 320 by 50 banner on a 1000 by 800 screen becomes 640 by 100; Bottom then
// puts it at (180, 700).
AdRect AdLayout::Banner(AdSize size, AdPosition position, Vector2 screen) {
    const float u = Unit(screen);
    AdRect r{0.0f, 0.0f, static_cast<float>(size.width) * u, static_cast<float>(size.height) * u};
    const float left = 0.0f;
    const float centreX = (screen.x - r.w) * 0.5f;
    const float right = screen.x - r.w;
    const float top = 0.0f;
    const float centreY = (screen.y - r.h) * 0.5f;
    const float bottom = screen.y - r.h;
    switch (position) {
        case AdPosition::Top:
            r.x = centreX, r.y = top;
            break;
        case AdPosition::Bottom:
            r.x = centreX, r.y = bottom;
            break;
        case AdPosition::TopLeft:
            r.x = left, r.y = top;
            break;
        case AdPosition::TopRight:
            r.x = right, r.y = top;
            break;
        case AdPosition::BottomLeft:
            r.x = left, r.y = bottom;
            break;
        case AdPosition::BottomRight:
            r.x = right, r.y = bottom;
            break;
        case AdPosition::Center:
            r.x = centreX, r.y = centreY;
            break;
    }
    return r;
}

AdRect AdLayout::InterstitialAction(Vector2 screen) {
    const float u = Unit(screen);
    // The 130 is half of the width 260 and keeps the button centred, so change them together. The
    // top edge follows the screen height, not the unit.
    return {screen.x * 0.5f - 130.0f * u, screen.y * 0.76f, 260.0f * u, 64.0f * u};
}

AdRect AdLayout::CloseButton(Vector2 screen) {
    const float u = Unit(screen);
    // 72 less the width 52 leaves a margin of 20 units on the right, equal to the one above.
    return {screen.x - 72.0f * u, 20.0f * u, 52.0f * u, 52.0f * u};
}

AdRect AdLayout::SkipButton(Vector2 screen) {
    const float u = Unit(screen);
    // Leaves 24 units free on the right and 40 below.
    return {screen.x - 176.0f * u, screen.y - 96.0f * u, 152.0f * u, 56.0f * u};
}

AdInput AdLayout::Read(const Input& input) {
    AdInput out;
    for (const InputEvent& e : input.SampledEvents()) {
        // Only the start of a press counts, so a held or released pointer adds no tap. Several
        // presses in one frame keep their order.
        if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::TouchBegin) {
            out.taps.push_back(e.position);
        }
    }
    // Play is blocked while an advert is up; the advert still hears the key.
    out.back = input.backWentDown();
    return out;
}

}  // namespace df
