/*
 * Loads and saves a window placement and picks where the window opens. Fit keeps the remembered
 * placement if it lies wholly inside one display, otherwise centres it on the first display its
 * size fits, and turns to Default when it fits none. Load and Save agree that a position is set
 * only when both its keys are stored.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/store/SettingsStore.h"

namespace df {

std::optional<WindowPlacement> WindowPlacement::Load(const SettingsStore& store) {
    WindowPlacement p;
    p.width = store.GetInt(kWidth, 0);
    p.height = store.GetInt(kHeight, 0);
    // A size never stored reads as 0 and ends here.
    if (p.width <= 0 || p.height <= 0) {
        return std::nullopt;
    }
    // The keys' presence decides, since 0 and negative numbers are valid coordinates.
    p.positioned = store.HasKey(kX) && store.HasKey(kY);
    p.x = store.GetInt(kX, 0);
    p.y = store.GetInt(kY, 0);
    p.fullscreen = store.GetInt(kFullscreen, 0) == 1;
    return p;
}

void WindowPlacement::Save(SettingsStore& store) const {
    // One place, saved as one: a crash never leaves the size of one run with the position
    // of another.
    SettingsStore::WriteGroup place(store);
    store.SetInt(kWidth, width);
    store.SetInt(kHeight, height);
    if (positioned) {
        store.SetInt(kX, x);
        store.SetInt(kY, y);
    } else {
        // Load would take old coordinates for a set position, so they must go.
        store.DeleteKey(kX);
        store.DeleteKey(kY);
    }
    store.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

bool WindowPlacement::FitsIn(const SDL_Rect& d) const {
    return width <= d.w && height <= d.h;
}

bool WindowPlacement::LiesIn(const SDL_Rect& d) const {
    // In 64 bits: stored numbers can be anything.
    auto x0 = static_cast<long long>(x);
    auto y0 = static_cast<long long>(y);
    return x0 >= d.x && y0 >= d.y && x0 + width <= static_cast<long long>(d.x) + d.w &&
           y0 + height <= static_cast<long long>(d.y) + d.h;
}

// The size must already fit: 540 wide on a 1920 wide display at 0 gives x = (1920 - 540) / 2 =
// 690.
void WindowPlacement::CentreIn(const SDL_Rect& d) {
    x = d.x + (d.w - width) / 2;
    y = d.y + (d.h - height) / 2;
    positioned = true;
}

// One factor shrinks both sides, keeping the shape: 540 by 960 on a 1366 by 768 display has ratios
// of about 2.53 and 0.8, so share is 0.9 * 0.8 = 0.72 and the window 388 by 691.
WindowPlacement WindowPlacement::Default(const std::vector<SDL_Rect>& displays, int width,
                                         int height) {
    WindowPlacement p;
    p.width = width;
    p.height = height;
    if (displays.empty() || width <= 0 || height <= 0) {
        return p;
    }
    const SDL_Rect& primary = displays.front();
    if (p.FitsIn(primary)) {
        return p;
    }
    // A display too small for the default: the window takes most of it, with
    // room left for its frame.
    float share =
        kDefaultShare * std::min(static_cast<float>(primary.w) / static_cast<float>(width),
                                 static_cast<float>(primary.h) / static_cast<float>(height));
    p.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(width) * share)));
    p.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(height) * share)));
    return p;
}

WindowPlacement WindowPlacement::Fit(const std::optional<WindowPlacement>& remembered,
                                     const std::vector<SDL_Rect>& displays, int defaultWidth,
                                     int defaultHeight) {
    WindowPlacement fallback = Default(displays, defaultWidth, defaultHeight);
    if (!remembered) {
        return fallback;
    }
    WindowPlacement p = *remembered;
    // The fullscreen choice outlives a size that no longer fits.
    fallback.fullscreen = p.fullscreen;
    if (displays.empty()) {
        return p;  // nothing to hold it against
    }
    const SDL_Rect* home = nullptr;
    for (const SDL_Rect& d : displays) {
        if (p.FitsIn(d) && p.positioned && p.LiesIn(d)) {
            return p;
        }
        // Only noted, not returned: a later display may hold the window just where it was left.
        if (!home && p.FitsIn(d)) {
            home = &d;
        }
    }
    if (!home) {
        return fallback;
    }
    p.CentreIn(*home);
    return p;
}

}  // namespace df
