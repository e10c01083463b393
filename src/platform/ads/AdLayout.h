#pragma once

#include <vector>

#include "platform/ads/AdSize.h"
#include "platform/math/Vector2.h"

namespace df {

class Input;

// What the player did this frame that a full-screen advert answers: where the
// pointer or a finger went down, and whether the back key was pressed.
struct AdInput {
    std::vector<Vector2> taps;
    bool back = false;
};

struct AdRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// Where the simulated adverts and their buttons sit, in screen pixels of the
// play area. Hit tests and drawing share it so a button is where it is drawn.
class AdLayout {
  public:
    // Pixels per unit of the 540 x 960 reference screen: by its width, or by its height on a
    // screen wider than the portrait box (a scene that takes a landscape window).
    static float Unit(Vector2 screen) {
        float byWidth = screen.x / 540.0f;
        float byHeight = screen.y / 960.0f;
        return byWidth > byHeight * 1.01f ? byHeight : byWidth;
    }
    static AdRect Banner(AdSize size, AdPosition position, Vector2 screen);
    static AdRect CloseButton(Vector2 screen);
    static AdRect SkipButton(Vector2 screen);
    // The interstitial's call to action.
    static AdRect InterstitialAction(Vector2 screen);
    static AdRect FullScreen(Vector2 screen) { return {0.0f, 0.0f, screen.x, screen.y}; }
    // Where the pointer or a finger went down this frame, and the back key.
    static AdInput Read(const Input& input);
};

}  // namespace df
