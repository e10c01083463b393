#include "app/WindowRunner.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/GameArt.h"
#include "app/GameFolders.h"
#include "app/MadeAhead.h"
#include "app/Runner.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Fonts.h"

namespace df {

namespace {

bool SaveShot(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path) {
    std::string error;
    bool ok =
        surface ? Screenshot::Save(surface, path, error) : Screenshot::Save(renderer, path, error);
    if (!ok) {
        std::fprintf(stderr, "discfall: cannot save the screenshot: %s\n", error.c_str());
    }
    return ok;
}

// Until a frame limit, or forever.
bool MoreFrames(const Options& options, std::int64_t run) {
    return !options.frames || run < *options.frames;
}

}  // namespace

void WindowRunner::SetPlayArea(Engine& engine, const Options& options) {
    engine.SetOutputSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    engine.SetScreenSize(Letterbox::PlaySize(options.width, options.height));
}

int WindowRunner::StepsDue(double elapsed, double step, int maxSteps, double& accumulator) {
    if (step <= 0.0) {
        return 0;
    }
    accumulator += std::max(elapsed, 0.0);
    int steps = static_cast<int>(accumulator / step);
    if (steps > maxSteps) {
        // Drop the backlog rather than run it later.
        accumulator = 0.0;
        return maxSteps;
    }
    accumulator -= static_cast<double>(steps) * step;
    return steps;
}

namespace {

// Window play one display frame at a time: the fixed steps due since the last
// display frame, then one draw. The desktop calls it in a loop; a browser calls
// it from its own frame callback.
class WindowLoop {
  public:
    WindowLoop(Engine& engine, Runner& runner, const Options& options, Window& window,
               Renderer& renderer)
        : engine_(engine),
          runner_(runner),
          options_(options),
          window_(window),
          renderer_(renderer),
          step_(engine.time().step()),
          frequency_(SDL_GetPerformanceFrequency()),
          last_(SDL_GetPerformanceCounter()),
          accumulator_(step_) {}  // the first display frame runs one step

    bool Running() const { return !engine_.quitRequested() && MoreFrames(options_, run_); }

    void DisplayFrame() {
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last_) / static_cast<double>(frequency_);
        last_ = now;
        int due = WindowRunner::StepsDue(elapsed, step_, WindowRunner::kMaxCatchUp, accumulator_);
        // A scene that takes the whole window loads for the window's shape of the moment.
        int outW = 0;
        int outH = 0;
        if (SDL_GetRendererOutputSize(window_.renderer(), &outW, &outH) == 0) {
            engine_.SetOutputSize({static_cast<float>(outW), static_cast<float>(outH)});
        }
        if (due == 0) {
            // Keep the window responsive while waiting for the next step.
            window_.Pump(engine_);
        }
        bool shotDue = false;
        for (int i = 0; i < due && Running(); ++i) {
            runner_.Frame();
            ++run_;
            if (!options_.screenshot.empty() && options_.screenshotFrame &&
                engine_.time().frameCount() == *options_.screenshotFrame) {
                // Draw exactly this frame.
                shotDue = true;
                break;
            }
        }
        renderer_.Draw(engine_);
        if (shotDue && !shotTaken_) {
            shotTaken_ = SaveShot(window_.renderer(), nullptr, options_.screenshot);
        }
        renderer_.Present();
#ifndef __EMSCRIPTEN__
        // No display pacing (no vsync, or a driver that claims it and does
        // not wait): sleep until the next step is due rather than redraw the
        // same frame as fast as the machine allows. A run that is over does
        // not wait for a step it will not take. A browser paces its own.
        if (Running() && (!window_.vsync() || elapsed < 0.002)) {
            double wait = step_ - accumulator_;
            SDL_Delay(wait > 0.001 ? static_cast<Uint32>(wait * 1000.0) : 1u);
        }
#endif
    }

    // After the last frame: the window's place kept, and the screenshot asked
    // for if not taken yet. Returns the exit code.
    int Finish() {
        if (!options_.sizeGiven) {
            window_.placement().Save(engine_.settings());
        }
        if (options_.screenshot.empty() || shotTaken_) {
            return 0;
        }
        if (options_.screenshotFrame) {
            std::fprintf(stderr,
                         "discfall: the run ended at frame %lld, before --at-frame %lld; "
                         "the screenshot shows the last frame\n",
                         static_cast<long long>(run_),
                         static_cast<long long>(*options_.screenshotFrame));
        }
        renderer_.Draw(engine_);
        return SaveShot(window_.renderer(), nullptr, options_.screenshot) ? 0 : 1;
    }

  private:
    Engine& engine_;
    Runner& runner_;
    const Options& options_;
    Window& window_;
    Renderer& renderer_;
    const double step_;
    const Uint64 frequency_;
    Uint64 last_;
    double accumulator_;
    std::int64_t run_ = 0;
    bool shotTaken_ = false;
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* arg) {
    auto* loop = static_cast<WindowLoop*>(arg);
    if (loop->Running()) {
        loop->DisplayFrame();
        return;
    }
    emscripten_cancel_main_loop();
    loop->Finish();
    EM_ASM({
        if (Module.onGameEnded) {
            Module.onGameEnded();
        }
    });
}
#endif

}  // namespace

int WindowRunner::RunWindow(Engine& engine, Runner& runner, const Options& options,
                            const std::function<void()>& afterFirstFrame) {
    Window window;
    std::string error;
    // The window opens where the last run left it, unless this run names a size.
    bool opened = options.sizeGiven
                      ? window.Open("Discfall", options.width, options.height, error)
                      : window.Reopen("Discfall", WindowPlacement::Load(engine.settings()),
                                      options.width, options.height, error);
    if (!opened) {
        std::fprintf(stderr, "discfall: cannot open the window: %s (try --headless)\n",
                     error.c_str());
        return 1;
    }
    // The first scene was built before the window opened: one that takes the whole window
    // builds again for the window's own shape, before its pictures are made.
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(window.renderer(), &outW, &outH);
    engine.SetOutputSize({static_cast<float>(outW), static_cast<float>(outH)});
    if (engine.screenFit() == ScreenFit::Whole && engine.scenes().hasActiveScene()) {
        Scene& first = engine.activeScene();
        engine.scenes().LoadScene(first.buildIndex(), first.intent());
        engine.scenes().ApplyPending();
    }
    // Fonts hold textures of the window's renderer: declared after it, gone before it.
    Fonts fonts;
    Renderer renderer(window.renderer(), &fonts, GameArt::Painter());
    // The window shows at once; its pictures and sounds are made after that.
    renderer.PresentBlank();
    window.FinishOpening();
    MadeAhead ahead(engine, renderer.textures());
    if (afterFirstFrame) {
        afterFirstFrame();
    }
    // The icon file the desktop uses too: loading it is quicker than painting it.
    const ImageLibrary* image = ImageLibrary::Get();
    if (SDL_Surface* icon =
            image ? image->Load(GameFolders::WindowIcon(engine.config().dataDir).c_str())
                  : nullptr) {
        SDL_SetWindowIcon(window.sdlWindow(), icon);
        SDL_FreeSurface(icon);
    }
    // A close that comes while a frame paints new pictures ends the painting.
    renderer.textures().SetPaintingStop([] { return SDL_QuitRequested(); });
    // A recorded run replays exactly, whatever the real pointer does.
    window.SetPlayerInput(options.inputScript.empty());
    // The first scene shows once its pictures are in; the window answers meanwhile.
    while (!ahead.ShownReady(engine) && !engine.quitRequested()) {
        window.Pump(engine);
        SDL_Delay(1);
    }
    // A draw that is not shown lays out the scene's text before its first frame.
    renderer.Draw(engine);
    runner.AddSource([&](std::int64_t, Input&) { window.Pump(engine); });

    WindowLoop loop(engine, runner, options, window, renderer);
#ifdef __EMSCRIPTEN__
    // The browser runs the frames, one per animation frame. This call does not
    // return; everything above stays alive for as long as the page.
    emscripten_set_main_loop_arg(&BrowserFrame, &loop, 0, 1);
#endif
    while (loop.Running()) {
        loop.DisplayFrame();
    }
    return loop.Finish();
}

int WindowRunner::RunHeadless(Engine& engine, Runner& runner, const Options& options) {
    if (options.screenshot.empty()) {
        runner.Run(options.frames);
        return 0;
    }
    Offscreen target(options.width, options.height);
    if (!target.ok()) {
        std::fprintf(stderr, "discfall: cannot make a %dx%d screen: %s\n", options.width,
                     options.height, SDL_GetError());
        return 1;
    }
    Fonts fonts;
    Renderer renderer(target.renderer(), &fonts, GameArt::Painter());
    bool taken = false;
    bool ok = true;
    if (options.screenshotFrame && *options.screenshotFrame == 0) {
        renderer.Draw(engine);
        ok = SaveShot(nullptr, target.surface(), options.screenshot);
        taken = true;
    }
    runner.AddAfterFrame([&](Engine& e) {
        if (!taken && options.screenshotFrame &&
            e.time().frameCount() == *options.screenshotFrame) {
            renderer.Draw(e);
            ok = SaveShot(nullptr, target.surface(), options.screenshot);
            taken = true;
        }
    });
    std::int64_t run = runner.Run(options.frames);
    if (!taken) {
        if (options.screenshotFrame) {
            std::fprintf(stderr,
                         "discfall: the run ended at frame %lld, before --at-frame %lld; "
                         "the screenshot shows the last frame\n",
                         static_cast<long long>(run),
                         static_cast<long long>(*options.screenshotFrame));
        }
        renderer.Draw(engine);
        ok = SaveShot(nullptr, target.surface(), options.screenshot);
    }
    return ok ? 0 : 1;
}

}  // namespace df
