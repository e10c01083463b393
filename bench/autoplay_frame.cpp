// The longest frame of the level scene played by the built-in player in a
// 540x960 window, from a level whose sections take the solver a while: frame
// work (step, draw, present) while the player plans with the section solver on
// the frame (the frame waits for the plan) and off it (a worker thread plans
// while the disc waits), in the same run. The scene's first frames, which
// paint its pictures, are left out.
// Needs a display (Xvfb is fine):   autoplay_frame [FRAMES] [LEVEL]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "app/GameArt.h"
#include "app/Runner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Fonts.h"
#include "progress/ProgressKeys.h"
#include "scenes/BuildList.h"

namespace {

constexpr double kDisplayFrameMs = 1000.0 / 60.0;
constexpr int kWarmup = 60;

using Clock = std::chrono::steady_clock;

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double longest = 0;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The game's own work of a frame (input, the player, the engine step), and
// the whole frame with drawing and presenting.
struct Run {
    Figures step;
    Figures frame;
    int shots = 0;
};

Run Play(df::Window& window, bool offFrame, int frames, int level) {
    df::EngineConfig config;
    config.headless = true;  // no audio device; the window is opened here
    config.echoLog = false;
    config.memoryStore = true;
    config.ads = "instant";
    config.dataDir = df::GameApp::DataDir();
    config.coursesDir = df::GameApp::CoursesDir();
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    df::ProgressKeys::Set(engine.settings(), df::ProgressKeys::kLevelIndex, level);
    engine.scenes().LoadScene(engine.scenes().IndexOf("Game"));
    engine.scenes().ApplyPending();
    df::AutoPlayer player(engine);
    player.SetPlanOffFrame(offFrame);
    df::Runner runner(engine);
    runner.AddSource([&](std::int64_t, df::Input&) { window.Pump(engine); });
    runner.AddSource([&](std::int64_t frame, df::Input& input) { player.Feed(frame, input); });
    df::Fonts fonts;
    df::Renderer renderer(window.renderer(), &fonts, df::GameArt::Painter());
    std::vector<double> steps;
    std::vector<double> whole;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        auto start = Clock::now();
        runner.Frame();
        auto stepped = Clock::now();
        renderer.Draw(engine);
        renderer.Present();
        auto end = Clock::now();
        if (i >= kWarmup) {
            steps.push_back(Ms(start, stepped));
            whole.push_back(Ms(start, end));
        }
    }
    return {Summarise(steps), Summarise(whole), player.shotsTaken()};
}

void Print(const char* what, const Run& r) {
    std::printf("  %s (%d shots)\n", what, r.shots);
    std::printf("    step    p50 %6.2f ms  p99 %7.2f ms  longest %8.2f ms\n", r.step.p50,
                r.step.p99, r.step.longest);
    std::printf("    frame   p50 %6.2f ms  p99 %7.2f ms  longest %8.2f ms\n", r.frame.p50,
                r.frame.p99, r.frame.longest);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(600, std::atoi(argv[1])) : 3600;
    int level = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    df::Window window;
    std::string error;
    if (!window.Open("Discfall bench", 540, 960, error, /*vsync=*/false)) {
        std::fprintf(stderr, "autoplay_frame: no display (%s); run under Xvfb\n", error.c_str());
        return 1;
    }
    Run on = Play(window, false, frames, level);
    Run off = Play(window, true, frames, level);
    std::printf("autoplay_frame: level scene from level %d, %d frames each (first %d left out)\n",
                level, frames, kWarmup);
    Print("planning on the frame", on);
    Print("planning off the frame", off);
    std::printf("  longest step off / on: %.4f\n", off.step.longest / on.step.longest);
    std::printf("verdict: longest_step_ms %.3f goal <=%.1f %s\n", off.step.longest, kDisplayFrameMs,
                off.step.longest <= kDisplayFrameMs ? "met" : "missed");
    return 0;
}
