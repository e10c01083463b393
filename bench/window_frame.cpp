// Render + present time of one window frame at 540x960: the Sandbox scene
// when it has something to draw, else the renderer's own demo table (felt,
// rails, walls, holes, ten discs, both aiming lines, a particle burst).
// Run it with a display (Xvfb is fine); vsync may not throttle there, so the
// figure is the work of drawing, not the wait for the display.
//   window_frame [SCREENSHOT.png]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DemoTable.h"
#include "platform/Drawable.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"
#include "scenes/BuildList.h"

namespace {

std::size_t CountDrawables(const df::Scene& scene) {
    std::size_t n = 0;
    for (const auto& object : scene.objects()) {
        for (const auto& c : object->components()) {
            n += dynamic_cast<df::Drawable*>(c.get()) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWarmup = 60;
    constexpr int kFrames = 1200;
    constexpr double kDisplayFrameMs = 1000.0 / 60.0;

    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-window.db";
    df::EngineConfig config;
    config.prefsPath = prefs;
    config.headless = true;  // no audio device; the window is opened here
    config.echoLog = false;
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    int sandbox = engine.scenes().IndexOf("Sandbox");
    std::string used = "Sandbox";
    if (sandbox >= 0) {
        engine.scenes().LoadScene(sandbox);
        engine.scenes().ApplyPending();
    }
    if (sandbox < 0 || CountDrawables(engine.activeScene()) < 10) {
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
    int count = 0;
    {
        df::Fonts fonts;
        df::Renderer renderer(window.renderer(), &fonts);
        renderer.art().Preload();
        std::vector<double> ms;
        std::vector<double> drawMs;
        ms.reserve(kFrames);
        drawMs.reserve(kFrames);
        for (int i = 0; i < kWarmup + kFrames; ++i) {
            window.Pump(engine);
            engine.Step();
            auto start = std::chrono::steady_clock::now();
            renderer.Draw(engine);
            auto drawn = std::chrono::steady_clock::now();
            renderer.Present();
            auto end = std::chrono::steady_clock::now();
            if (i >= kWarmup) {
                ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                drawMs.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
            }
        }
        // The floor: clearing and presenting an empty frame on this display.
        std::vector<double> floorMs;
        for (int i = 0; i < kFrames / 2; ++i) {
            auto start = std::chrono::steady_clock::now();
            SDL_SetRenderDrawColor(window.renderer(), 0, 0, 0, 255);
            SDL_RenderClear(window.renderer());
            SDL_RenderPresent(window.renderer());
            auto end = std::chrono::steady_clock::now();
            floorMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(floorMs.begin(), floorMs.end());
        if (argc > 1) {
            renderer.Draw(engine);
            if (!df::Screenshot::Save(window.renderer(), argv[1], error)) {
                std::fprintf(stderr, "window_frame: %s\n", error.c_str());
            }
            renderer.Present();
        }
        count = static_cast<int>(CountDrawables(engine.activeScene()));
        std::sort(ms.begin(), ms.end());
        std::sort(drawMs.begin(), drawMs.end());
        double p50 = ms[ms.size() / 2];
        double p99 = ms[ms.size() * 99 / 100];
        double mean = 0;
        for (double m : ms) {
            mean += m;
        }
        mean /= static_cast<double>(ms.size());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window.renderer(), &info);
        std::printf("window_frame: scene %s, %d drawables, renderer %s%s, %d frames\n",
                    used.c_str(), count, info.name, window.vsync() ? " (vsync)" : "", kFrames);
        std::printf("  render+present  p50 %.3f ms  p99 %.3f ms  mean %.3f ms\n", p50, p99, mean);
        std::printf("  render only     p50 %.3f ms  p99 %.3f ms\n", drawMs[drawMs.size() / 2],
                    drawMs[drawMs.size() * 99 / 100]);
        std::printf("  empty clear+present (the display's floor)  p50 %.3f ms  p99 %.3f ms\n",
                    floorMs[floorMs.size() / 2], floorMs[floorMs.size() * 99 / 100]);
        std::printf("  ratio to a 60 Hz frame (16.7 ms): p50 %.3f  p99 %.3f  (goal p99 <= 0.25)\n",
                    p50 / kDisplayFrameMs, p99 / kDisplayFrameMs);
        std::printf("  goal p99 <= 4 ms: %s\n", p99 <= 4.0 ? "met" : "NOT met");
    }
    std::error_code ec;
    std::filesystem::remove(prefs, ec);
    return 0;
}
