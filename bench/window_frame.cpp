// Render + present time of one window frame at 540x960: the Sandbox scene
// when it has something to draw, else the renderer's own demo table (felt,
// rails, walls, holes, ten discs, both aiming lines, a particle burst).
// Run it with a display (Xvfb is fine); vsync is off so the figure is the work
// of drawing, not the wait for the display.
//   window_frame [SCREENSHOT.png]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/Art.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Fonts.h"
#include "scenes/BuildList.h"
#include "scenes/DemoTable.h"

namespace {

constexpr int kWarmup = 60;
constexpr int kFrames = 1200;
constexpr double kDisplayFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double mean = 0;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.p50 = ms[ms.size() / 2];
    f.p99 = ms[ms.size() * 99 / 100];
    for (double m : ms) {
        f.mean += m;
    }
    f.mean /= static_cast<double>(ms.size());
    return f;
}

void ForEachDrawable(const df::Scene& scene, const std::function<void(df::Component*)>& f) {
    for (const auto& object : scene.objects()) {
        for (const auto& c : object->components()) {
            if (dynamic_cast<df::Drawable*>(c.get())) {
                f(c.get());
            }
        }
    }
}

// Frames of the running scene: (render+present, render alone).
std::pair<Figures, Figures> Measure(df::Engine& engine, df::Window& window,
                                    df::Renderer& renderer) {
    std::vector<double> total;
    std::vector<double> draw;
    for (int i = 0; i < kWarmup + kFrames; ++i) {
        window.Pump(engine);
        engine.Step();
        auto start = Clock::now();
        renderer.Draw(engine);
        auto drawn = Clock::now();
        renderer.Present();
        auto end = Clock::now();
        if (i >= kWarmup) {
            total.push_back(Ms(start, end));
            draw.push_back(Ms(start, drawn));
        }
    }
    return {Summarise(total), Summarise(draw)};
}

// The display's floor: clearing and presenting an empty frame.
Figures Floor(df::Window& window) {
    std::vector<double> ms;
    for (int i = 0; i < kFrames / 2; ++i) {
        auto start = Clock::now();
        SDL_SetRenderDrawColor(window.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window.renderer());
        SDL_RenderPresent(window.renderer());
        ms.push_back(Ms(start, Clock::now()));
    }
    return Summarise(ms);
}

}  // namespace

int main(int argc, char** argv) {
    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-window.db";
    df::EngineConfig config;
    config.prefsPath = prefs;
    config.headless = true;  // no audio device; the window is opened here
    config.echoLog = false;
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    int sandbox = engine.scenes().IndexOf("Sandbox");
    std::string used = "Sandbox";
    std::size_t drawables = 0;
    if (sandbox >= 0) {
        engine.scenes().LoadScene(sandbox);
        engine.scenes().ApplyPending();
        ForEachDrawable(engine.activeScene(), [&](df::Component*) { ++drawables; });
    }
    if (sandbox < 0 || drawables < 10) {
        used = "demo table (Sandbox has too little to draw)";
        engine.scenes().LoadScene(engine.scenes().Add("BenchTable", df::DemoTable::Build));
        engine.scenes().ApplyPending();
    }

    df::Window window;
    std::string error;
    if (!window.Open("Discfall bench", 540, 960, error, /*vsync=*/false)) {
        std::fprintf(stderr, "window_frame: no display (%s); run under Xvfb\n", error.c_str());
        return 1;
    }
    {
        df::Fonts fonts;
        df::Renderer renderer(window.renderer(), &fonts, df::Art::Painter());
        renderer.textures().Preload(df::Art::Names());
        auto [full, fullDraw] = Measure(engine, window, renderer);
        if (argc > 1) {
            renderer.Draw(engine);
            if (!df::Screenshot::Save(window.renderer(), argv[1], error)) {
                std::fprintf(stderr, "window_frame: %s\n", error.c_str());
            }
            renderer.Present();
        }
        // The same scene without its canvas widgets: what the world costs.
        int world = 0;
        int canvas = 0;
        ForEachDrawable(engine.activeScene(), [&](df::Component* c) {
            if (dynamic_cast<df::Drawable*>(c)->onCanvas()) {
                c->SetEnabled(false);
                ++canvas;
            } else {
                ++world;
            }
        });
        auto [worldOnly, worldDraw] = Measure(engine, window, renderer);
        Figures floor = Floor(window);

        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window.renderer(), &info);
        std::printf(
            "window_frame: scene %s (%d world, %d canvas drawables), renderer %s, %d frames\n",
            used.c_str(), world, canvas, info.name, kFrames);
        std::printf("  render+present      p50 %.3f ms  p99 %.3f ms  mean %.3f ms\n", full.p50,
                    full.p99, full.mean);
        std::printf("  render alone        p50 %.3f ms  p99 %.3f ms\n", fullDraw.p50, fullDraw.p99);
        std::printf("  world only          p50 %.3f ms  p99 %.3f ms  (render alone p50 %.3f ms)\n",
                    worldOnly.p50, worldOnly.p99, worldDraw.p50);
        std::printf("  empty clear+present p50 %.3f ms  p99 %.3f ms  (the display's floor)\n",
                    floor.p50, floor.p99);
        std::printf(
            "  ratio to a 60 Hz frame (16.7 ms): p50 %.3f  p99 %.3f  (goal: p99 <= 0.25, 4 ms) "
            "%s\n",
            full.p50 / kDisplayFrameMs, full.p99 / kDisplayFrameMs,
            full.p99 <= 4.0 ? "met" : "NOT met");
    }
    std::error_code ec;
    std::filesystem::remove(prefs, ec);
    return 0;
}
