#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace df {

class SettingsStore;

// Where the game window sits on the desktop, in screen coordinates, and
// whether it fills its display. The settings store keeps it between runs.
class WindowPlacement {
  public:
    static constexpr const char* kX = "window.x";
    static constexpr const char* kY = "window.y";
    static constexpr const char* kWidth = "window.width";
    static constexpr const char* kHeight = "window.height";
    static constexpr const char* kFullscreen = "window.fullscreen";
    // Of a display too small for the default size, what the window takes.
    static constexpr float kDefaultShare = 0.9f;

    int x = 0;
    int y = 0;
    int width = 540;
    int height = 960;
    bool positioned = false;  // false: centred on the first display
    bool fullscreen = false;

    // What the last run stored; nothing when no usable size was stored.
    static std::optional<WindowPlacement> Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;

    // Where to open on these displays (their usable bounds, the first one the
    // primary): the remembered placement while its size fits a display,
    // moved onto that display when it lies off every display; otherwise the
    // default size, made smaller for a smaller display, centred.
    static WindowPlacement Fit(const std::optional<WindowPlacement>& remembered,
                               const std::vector<SDL_Rect>& displays, int defaultWidth,
                               int defaultHeight);

  private:
    bool FitsIn(const SDL_Rect& display) const;
    bool LiesIn(const SDL_Rect& display) const;
    void CentreIn(const SDL_Rect& display);
    static WindowPlacement Default(const std::vector<SDL_Rect>& displays, int width, int height);
};

}  // namespace df
