#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ScreenFit.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/render/WindowPlacement.h"

namespace df {

class EngineCore;

// The game window: portrait, resizable, with a vsync renderer (accelerated,
// falling back to software). Turns SDL events into engine input in play-area
// pixels; F11 toggles desktop fullscreen and closing the window quits.
// It keeps track of where it sits, so a run can leave that for the next.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // `vsync` false is for measuring: presents return without waiting.
    bool Open(const std::string& title, int width, int height, std::string& error,
              bool vsync = true);
    // Opens where a past run left the window if that still fits a display,
    // else at the default size (smaller on a smaller display), centred. The
    // caller finishes the opening once it has shown a first frame.
    bool Reopen(const std::string& title, const std::optional<WindowPlacement>& remembered,
                int defaultWidth, int defaultHeight, std::string& error);
    /// Sets up the driver's texture path and starts text input: what a first, blank frame does
    /// without. Open does it; after Reopen the caller does, once. Main thread.
    void FinishOpening();
    // Where the window is now: its windowed size and position (kept while it
    // fills the display) and whether it fills the display.
    WindowPlacement placement() const;
    // The usable bounds of every display, the primary first (video must be up).
    static std::vector<SDL_Rect> Displays();
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }

    // Drains the SDL queue into the engine's input. While a recording plays,
    // the player's own pointer, touches and keys are dropped: the pointer
    // resting inside a freshly opened window would otherwise add a move to it.
    void Pump(EngineCore& engine);
    void SetPlayerInput(bool taken) { playerInput_ = taken; }
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // The geometry one event needs to be mapped into play-area pixels.
    struct Geometry {
        int windowW = 1;
        int windowH = 1;
        int outputW = 1;
        int outputH = 1;
        Vector2 screenSize{540, 960};
        ScreenFit fit = ScreenFit::Portrait;
    };
    Geometry geometry(Vector2 screenSize, ScreenFit fit = ScreenFit::Portrait) const;
    // One SDL event as engine input, if it is one; mouse events that SDL
    // synthesises from touches are dropped, as touches arrive on their own.
    static std::optional<InputEvent> Translate(const SDL_Event& event, const Geometry& geometry);
    // A window point (SDL window coordinates) in play-area pixels.
    static Vector2 WindowToScreen(Vector2 point, const Geometry& geometry);

  private:
    bool StartVideo(std::string& error);
    bool Create(const std::string& title, const WindowPlacement& at, std::string& error,
                bool vsync);
    // Notes the windowed size and position, unless the window fills the display.
    void RememberWindowed();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool accelerated_ = false;
    bool finished_ = false;  // FinishOpening has run
    bool fullscreen_ = false;
    bool playerInput_ = true;
    WindowPlacement windowed_;
};

}  // namespace df
