/*
 * Opens the game window with its SDL renderer, keeps track of its windowed placement, and turns
 * SDL events into engine input. Open and Reopen both start video and then create the window and
 * renderer; Open also runs FinishOpening, which Reopen leaves to its caller. Window size and
 * position live in one record and the fullscreen state in a separate flag, so going fullscreen
 * doesn't overwrite the size to come back to. Each Pump drains the event queue, mapping positions
 * through a snapshot of the window and output sizes that is retaken when a window event arrives.
 */
#include "platform/render/Window.h"

#include "platform/core/EngineCore.h"
#include "platform/render/Letterbox.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace df {

namespace {

// The display libraries (D-Bus, GL drivers) keep a few allocations for the
// life of the process; they are not ours to free, so the leak checker is
// told not to count what they make while the window opens.
class DriverAllocations {
  public:
#if defined(__SANITIZE_ADDRESS__)
    // Tied to scope, so an early return during opening still turns leak checking back on. The
    // pairs nest, which lets Open hold one while FinishOpening takes another.
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    // The deleted copy constructor suppresses the implicit default one, so it has to be asked for.
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace

// Releases in reverse order of creation: the renderer belongs to the window, and both need the
// video subsystem. Each step is checked on its own because opening can stop halfway.
Window::~Window() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::StartVideo(std::string& error) {
    // Touches arrive as touches; letting SDL copy them into mouse events would
    // press the pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same in the other direction: a click would otherwise arrive as a touch as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Linear filtering. SDL reads this hint as a texture is created, so it must be set before the
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set only after success, so the destructor's quit matches an init that took place; SDL counts
    // the two against each other.
    videoStarted_ = true;
    return true;
}

bool Window::Open(const std::string& title, int width, int height, std::string& error, bool vsync) {
    [[maybe_unused]] DriverAllocations quiet;
    // `positioned` stays false, which makes Create centre the window.
    WindowPlacement centred;
    centred.width = width;
    centred.height = height;
    if (!StartVideo(error) || !Create(title, centred, error, vsync)) {
        return false;
    }
    FinishOpening();
    return true;
}

void Window::FinishOpening() {
    // Without a renderer this returns before marking itself done, so a later call can still do the
    // work.
    if (finished_ || !renderer_) {
        return;
    }
    finished_ = true;
    [[maybe_unused]] DriverAllocations quiet;
    // The driver sets itself up on the first texture; let that happen here.
    if (SDL_Texture* warm =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4)) {
        // Drawn but not presented here.
        SDL_RenderCopy(renderer_, warm, nullptr, nullptr);
        SDL_DestroyTexture(warm);
    }
    // SDL sends SDL_TEXTINPUT only while text input is on, and the Text events in Translate come
    // from it.
    SDL_StartTextInput();
}

bool Window::Reopen(const std::string& title, const std::optional<WindowPlacement>& remembered,
                    int defaultWidth, int defaultHeight, std::string& error) {
    [[maybe_unused]] DriverAllocations quiet;
    if (!StartVideo(error)) {
        return false;
    }
    // Displays needs video running, hence StartVideo first.
    WindowPlacement at = WindowPlacement::Fit(remembered, Displays(), defaultWidth, defaultHeight);
    return Create(title, at, error, true);
}

std::vector<SDL_Rect> Window::Displays() {
    std::vector<SDL_Rect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // Displays that can't be queried or have no usable area are skipped, so an index into the
        // result need not be SDL's display index.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            out.push_back(r);
        }
    }
    return out;
}

bool Window::Create(const std::string& title, const WindowPlacement& at, std::string& error,
                    bool vsync) {
    const int x = at.positioned ? at.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = at.positioned ? at.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; draw at the screen's own pixels, not CSS pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(title.c_str(), x, y, at.width, at.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    windowed_ = at;
    windowed_.fullscreen = false;
    // Replaces the requested placement with what the window really got, while it is still
    // windowed.
    RememberWindowed();
    // SDL consults this hint when it creates a renderer, so it comes first. It also carries the
    // vsync choice to the software fallback, whose flags don't mention it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // The window stays allocated until the destructor; isOpen looks at the renderer and so
        // reports false.
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    // Asks what was granted, which may differ from what was requested. If the query fails, both
    // flags stay false.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    if (at.fullscreen) {
        ToggleFullscreen();
    }
    return true;
}

void Window::ToggleFullscreen() {
    if (!window_) {
        return;
    }
    // Must precede the flip: once `fullscreen_` is true, RememberWindowed returns without storing
    // anything.
    RememberWindowed();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::RememberWindowed() {
    // SDL's own flag is checked too, in case it and ours disagree; the mask also matches desktop
    // fullscreen, which includes that bit.
    if (!window_ || fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    windowed_.positioned = true;
}

WindowPlacement Window::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = fullscreen_;
    return p;
}

Window::Geometry Window::geometry(Vector2 screenSize, ScreenFit fit) const {
    Geometry g;
    g.screenSize = screenSize;
    g.fit = fit;
    if (window_) {
        SDL_GetWindowSize(window_, &g.windowW, &g.windowH);
    }
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &g.outputW, &g.outputH);
    } else {
        g.outputW = g.windowW;
        g.outputH = g.windowH;
    }
    return g;
}

// Scales to output pixels, then undoes the letterbox. With a 540x960 window and a 1080x1920 output
// both factors are 2, so point (100, 200) becomes output (200, 400).
Vector2 Window::WindowToScreen(Vector2 point, const Geometry& g) {
    // Window coordinates can differ from output pixels on scaled displays.
    float kx = g.windowW > 0 ? static_cast<float>(g.outputW) / static_cast<float>(g.windowW) : 1.0f;
    float ky = g.windowH > 0 ? static_cast<float>(g.outputH) / static_cast<float>(g.windowH) : 1.0f;
    SDL_Rect viewport = Letterbox::Fit(g.outputW, g.outputH, g.screenSize, g.fit);
    return Letterbox::OutputToScreen(viewport, g.screenSize, {point.x * kx, point.y * ky});
}

std::optional<InputEvent> Window::Translate(const SDL_Event& e, const Geometry& g) {
    InputEvent out;
    auto at = [&](float x, float y) { return WindowToScreen({x, y}, g); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            out.position = at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                out.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                out.kind = down ? InputEvent::Kind::SecondaryDown : InputEvent::Kind::SecondaryUp;
            } else {
                return std::nullopt;
            }
            return out;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            out.kind = InputEvent::Kind::PointerMove;
            out.position = at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Fingers join the mouse's path once scaled to window units: 0.5 across a 540-wide
            // window is x 270.
            out.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchBegin
                       : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchEnd
                                                : InputEvent::Kind::TouchMove;
            // Finger positions are fractions of the window.
            out.position = at(e.tfinger.x * static_cast<float>(g.windowW),
                              e.tfinger.y * static_cast<float>(g.windowH));
            out.fingerId = static_cast<int>(e.tfinger.fingerId);
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown; repeated characters still arrive as text input.
            if (e.key.repeat != 0) {
                return std::nullopt;
            }
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name || !*name) {
                return std::nullopt;
            }
            out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            out.text = name;
            return out;
        }
        case SDL_TEXTINPUT:
            out.kind = InputEvent::Kind::Text;
            out.text = e.text.text;
            return out;
        default:
            return std::nullopt;
    }
}

void Window::Pump(EngineCore& engine) {
    Geometry g = geometry(engine.screenSize(), engine.screenFit());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            engine.Quit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            // Events later in the queue are mapped with the new sizes.
            g = geometry(engine.screenSize(), engine.screenFit());
            RememberWindowed();
            continue;
        }
        // Handled ahead of the player-input check, so F11 works during a recording too. It then
        // carries on to the engine as an ordinary key.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
        }
        if (!playerInput_) {
            continue;
        }
        if (auto event = Translate(e, g)) {
            engine.Get<Input>().Push(std::move(*event));
        }
    }
}

}  // namespace df
