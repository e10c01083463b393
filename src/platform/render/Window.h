#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace df {

class Engine;

// The game window: portrait, resizable, with a vsync renderer (accelerated,
// falling back to software). Turns SDL events into engine input in play-area
// pixels; F11 toggles desktop fullscreen and closing the window quits.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // `vsync` false is for measuring: presents return without waiting.
    bool Open(const std::string& title, int width, int height, std::string& error,
              bool vsync = true);
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }

    // Drains the SDL queue into the engine's input.
    void Pump(Engine& engine);
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // The geometry one event needs to be mapped into play-area pixels.
    struct Geometry {
        int windowW = 1;
        int windowH = 1;
        int outputW = 1;
        int outputH = 1;
        Vector2 screenSize{540, 960};
    };
    Geometry geometry(Vector2 screenSize) const;
    // One SDL event as engine input, if it is one; mouse events that SDL
    // synthesises from touches are dropped, as touches arrive on their own.
    static std::optional<InputEvent> Translate(const SDL_Event& event, const Geometry& geometry);
    // A window point (SDL window coordinates) in play-area pixels.
    static Vector2 WindowToScreen(Vector2 point, const Geometry& geometry);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool accelerated_ = false;
    bool fullscreen_ = false;
};

}  // namespace df
