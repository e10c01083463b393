// The wall time of a headless two-player round of a course played by the built-in player, the
// way `discfall --headless --autoplay --course C --players "Ann,Bob"` plays it: every shot is
// planned by the course solver inside the frame that asks, so the round's time is nearly all
// planning. Three rounds, min / median / max, with the load average beside them.
//   course_round [COURSE] [GOAL_SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "app/Runner.h"
#include "course/CoursePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "progress/CourseHandOver.h"
#include "scenes/BuildList.h"
#include "scenes/GameScene.h"
#include "shot/Player.h"
#include "shot/Roster.h"
#include "support/QuietEngine.h"

namespace {

using Clock = std::chrono::steady_clock;

// Before the solver's trials ran on a pool this round took 56 s (median of three, load
// average 15, development machine); the goal is a fifth of that.
constexpr double kGoalSeconds = 11.2;
// A round that has not finished by then is stuck.
constexpr int kMaxFrames = 200000;

struct Round {
    double seconds = 0;
    int frames = 0;
    int shots = 0;
    bool finished = false;
    std::vector<int> totals;
};

Round Play(const std::string& course) {
    df::EngineConfig config = bench::QuietConfig();
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    bench::StartCourse(engine, course, {"Ann", "Bob"}, {0, 0});
    df::Runner runner(engine);
    df::AutoPlayer player(engine);
    runner.AddSource(
        [&player](std::int64_t frame, df::Input& input) { player.Feed(frame, input); });
    Round round;
    auto start = Clock::now();
    runner.Frame();
    df::GameObject* managers = engine.activeScene().Find("_GameManager");
    auto* play = managers ? managers->GetComponent<df::CoursePlay>() : nullptr;
    if (!play || !play->flow().course) {
        std::fprintf(stderr, "course_round: the course %s did not load\n", course.c_str());
        return round;
    }
    for (round.frames = 1; round.frames < kMaxFrames && !play->flow().courseFinished;
         ++round.frames) {
        runner.Frame();
    }
    round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    round.finished = play->flow().courseFinished;
    round.shots = player.shotsTaken();
    for (const df::Player& p : play->roster().Players()) {
        int total = 0;
        for (int strokes : p.scores) {
            total += strokes;
        }
        round.totals.push_back(total);
    }
    return round;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

}  // namespace

int main(int argc, char** argv) {
    std::string course = argc > 1 ? argv[1] : "Cloudbreak Links";
    double goal = argc > 2 ? std::atof(argv[2]) : kGoalSeconds;
    std::vector<double> seconds;
    std::printf("course_round: Ann and Bob, built-in player, headless, on %s\n", course.c_str());
    for (int i = 0; i < 3; ++i) {
        double before = LoadAverage();
        Round r = Play(course);
        if (!r.finished) {
            std::fprintf(stderr, "course_round: the round did not finish in %d frames\n", r.frames);
            return 1;
        }
        std::printf("  round %d: %.2f s, %d frames, %d shots, totals", i + 1, r.seconds, r.frames,
                    r.shots);
        for (int t : r.totals) {
            std::printf(" %d", t);
        }
        std::printf(", load average %.1f -> %.1f\n", before, LoadAverage());
        seconds.push_back(r.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("  min / median / max: %.2f / %.2f / %.2f s\n", seconds[0], seconds[1], seconds[2]);
    std::printf("verdict: round_seconds %.2f goal <=%.1f %s\n", seconds[1], goal,
                seconds[1] <= goal ? "met" : "missed");
    return 0;
}
