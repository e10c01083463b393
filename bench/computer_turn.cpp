// The longest frame while computer seats play a course in a loop paced like a 60 Hz window
// (each frame sleeps out the rest of its 16.7 ms), with the computer's thinking inside the
// frame (the headless way) and on a worker thread (the window's way), in the same run. Two
// sharp computers play against each other, so every turn is a computer's; the figures are
// the game's own work of a frame (input, the seats, the engine step), not drawing.
//   computer_turn [COURSE] [FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/Runner.h"
#include "course/ComputerPlayer.h"
#include "course/CoursePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/GameManager.h"
#include "support/QuietEngine.h"

namespace {

constexpr double kDisplayFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Run {
    double p50 = 0;
    double p99 = 0;
    double longest = 0;
    int shots = 0;
    int thinks = 0;        // thinks that took at least one frame off the frame
    int longestThink = 0;  // frames
    int holesPlayed = 0;
};

Run Play(bool offFrame, const std::string& course, int frames) {
    df::EngineConfig config = bench::QuietConfig();
    config.headless = !offFrame;  // the seats think off the frame only in a window
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    bench::StartCourse(engine, course, {"Ann", "Bob"}, {3, 3});
    df::Runner runner(engine);
    runner.Frame();
    df::GameObject* managers = engine.activeScene().Find("_GameManager");
    auto* play = managers ? managers->GetComponent<df::CoursePlay>() : nullptr;
    auto* computer = managers ? managers->GetComponent<df::ComputerPlayer>() : nullptr;
    Run run;
    if (!play || !play->flow().course || !computer) {
        std::fprintf(stderr, "computer_turn: the course %s did not load\n", course.c_str());
        return run;
    }
    std::vector<double> ms;
    int thinking = 0;
    auto due = Clock::now();
    for (int i = 0; i < frames && !play->flow().courseFinished; ++i) {
        auto start = Clock::now();
        runner.Frame();
        ms.push_back(Ms(start, Clock::now()));
        if (computer->thinking()) {
            thinking += 1;
        } else if (thinking > 0) {
            run.thinks += 1;
            run.longestThink = std::max(run.longestThink, thinking);
            thinking = 0;
        }
        due += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
        due = std::max(due, Clock::now());
    }
    std::sort(ms.begin(), ms.end());
    run.p50 = ms[ms.size() / 2];
    run.p99 = ms[ms.size() * 99 / 100];
    run.longest = ms.back();
    run.shots = computer->shotsTaken();
    run.holesPlayed = play->flow().curHole;
    return run;
}

void Print(const char* what, const Run& r) {
    std::printf("  %s: %d shots, reached hole %d\n", what, r.shots, r.holesPlayed);
    std::printf("    frame work  p50 %6.2f ms  p99 %7.2f ms  longest %8.2f ms\n", r.p50, r.p99,
                r.longest);
    if (r.thinks > 0) {
        std::printf("    thinks off the frame %d, longest %d frames (%.0f ms at 60 Hz)\n", r.thinks,
                    r.longestThink, r.longestThink * kDisplayFrameMs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string course = argc > 1 ? argv[1] : "Switchback";
    int frames = argc > 2 ? std::max(300, std::atoi(argv[2])) : 2400;
    Run on = Play(false, course, frames);
    Run off = Play(true, course, frames);
    if (on.shots == 0 || off.shots == 0) {
        std::fprintf(stderr, "computer_turn: the computers took no shot\n");
        return 1;
    }
    std::printf("computer_turn: two sharp computers on %s, up to %d frames paced at 60 Hz\n",
                course.c_str(), frames);
    Print("thinking on the frame", on);
    Print("thinking off the frame", off);
    std::printf("  longest frame off / on: %.4f\n", off.longest / on.longest);
    std::printf("verdict: longest_frame_ms %.3f goal <=%.1f %s\n", off.longest, kDisplayFrameMs,
                off.longest <= kDisplayFrameMs ? "met" : "missed");
    return 0;
}
