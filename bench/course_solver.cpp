// What the course solver costs. One hole's search in simulated frames per second, against
// the same hole stepped raw with Box2D (its walls as edges, the ball, the ground's damping
// looked up every frame) for as many shots and frames; then the wall time of solving every
// hole of the shipped courses on all cores.
//   course_solver [COURSE_FILE [HOLE]]
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseRules.h"
#include "course/CourseSolver.h"
#include "course/HoleLayout.h"

namespace {

using Clock = std::chrono::steady_clock;

// The solver must not cost much more a frame than the bare physics of the same hole.
constexpr double kRatioGoal = 4.0;
// Checking every shipped hole must stay a short wait.
constexpr double kCheckAllGoal = 60.0;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The same hole built straight in Box2D.
b2Body* BuildRaw(b2World& world, const df::HoleLayout& layout, df::Vector2 slot, df::Vector2 tee) {
    // A default body definition is static, so one immovable body carries all the wall edges.
    b2BodyDef wallsDef;
    b2Body* walls = world.CreateBody(&wallsDef);
    for (const auto& chain : layout.WallChains()) {
        // Starts at 1 because each edge joins a point to the one before it: 5 points give 4 edges,
        // and a chain of one point or none gives no edge.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(chain[i - 1].x + slot.x, chain[i - 1].y + slot.y),
                             b2Vec2(chain[i].x + slot.x, chain[i].y + slot.y));
            b2FixtureDef f;
            f.shape = &edge;
            // Box2D by default takes the larger restitution of two touching fixtures and the
            // geometric mean of their frictions, so the ball's values below also shape each
            // bounce.
            f.restitution = df::CourseRules::kWallBounce;
            f.friction = df::CourseRules::kWallFriction;
            walls->CreateFixture(&f);
        }
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(tee.x, tee.y);
    def.bullet = true;
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = df::CourseRules::kBallRadius;
    b2FixtureDef f;
    f.shape = &circle;
    // Density is one over the circle's area, which makes the ball's mass 1 whatever its radius.
    // With a radius of 0.25 the area is about 0.196 and the density about 5.09.
    f.density = 1.0f / (b2_pi * circle.m_radius * circle.m_radius);
    f.restitution = 0.6f;
    f.friction = 0.05f;
    ball->CreateFixture(&f);
    return ball;
}

// Plays the given number of shots with one reused ball and hands back the time and frame count
// through the last two parameters. Building the world is inside the timing; with no shots, the
// frame count is 0.
void RawShots(const df::HoleLayout& layout, df::Vector2 slot, df::Vector2 tee, int shots,
              std::int64_t framesEach, double& seconds, std::int64_t& frames) {
    auto start = Clock::now();
    frames = 0;
    b2World world(b2Vec2(0, 0));
    b2Body* ball = BuildRaw(world, layout, slot, tee);
    for (int i = 0; i < shots; ++i) {
        // Puts the ball back on the tee. The linear velocity is overwritten just below, so the
        // speed left from the previous shot does not carry over.
        ball->SetTransform(b2Vec2(tee.x, tee.y), 0);
        // Spreads the shots evenly round the circle: four shots go out at 0, 90, 180 and 270
        // degrees, each at speed 8.
        float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(shots);
        ball->SetLinearVelocity(b2Vec2(8.0f * std::cos(a), 8.0f * std::sin(a)));
        for (std::int64_t k = 0; k < framesEach; ++k) {
            b2Vec2 p = ball->GetPosition();
            // The ground is looked up before each step, from where the last one left the ball, and
            // a spot with no surface counts as fairway.
            df::Surface ground = layout.SurfaceAt({p.x, p.y}).value_or(df::Surface::Fairway);
            ball->SetLinearDamping(df::CourseRules::DampingOf(ground));
            world.Step(1.0f / 60.0f, 8, 3);
        }
        frames += framesEach;
    }
    seconds = Seconds(start);
}

std::vector<std::filesystem::path> ShippedCourses() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code overload, a missing directory gives an empty list instead of an
    // exception. The path is joined from adjacent literals, so the macro must expand to a string
    // literal.
    for (const auto& e : std::filesystem::directory_iterator(DISCFALL_SOURCE_DIR "/courses", ec)) {
        if (e.path().extension() == ".xml") {
            files.push_back(e.path());
        }
    }
    // Directory order is unspecified; sorting makes the default course, the last in the list, the
    // same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The goal is only printed text and the caller decides whether it was met, so a changed constant
// needs its text changed at the call as well.
void Verdict(const char* figure, double value, const char* goal, bool met) {
    std::printf("verdict: %s %.2f goal %s %s\n", figure, value, goal, met ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files = ShippedCourses();
    std::filesystem::path file =
        argc > 1 ? std::filesystem::path(argv[1]) : (files.empty() ? "" : files.back());
    int hole = argc > 2 ? std::atoi(argv[2]) : 1;
    df::CourseReadResult read = df::CourseReader::ReadFile(file);
    // ok() must be tested first, because the last comparison dereferences the course. Holes count
    // from 1, and atoi turns text that is not a number into 0, which is refused here.
    if (!read.ok() || hole < 1 || hole > static_cast<int>(read.course->holes->size())) {
        std::fprintf(stderr, "course_solver: no hole %d in %s\n", hole, file.string().c_str());
        return 1;
    }
    const df::CourseHole& h = (*read.course->holes)[static_cast<std::size_t>(hole - 1)];

    df::CourseSolver solver(*read.course);
    // The clock starts after the solver is constructed, so the figure covers the search alone.
    auto start = Clock::now();
    df::CourseSolver::Result r = solver.Solve(hole);
    double solverSeconds = Seconds(start);
    // Average length of a trial, rounded down: 1000 frames in 3 trials give 333 each, so the raw
    // run makes 999. Each rate below divides by its own frame count, so the lost remainder does
    // not skew the ratio.
    std::int64_t framesEach = r.trials > 0 ? r.frames / r.trials : 0;

    df::HoleLayout layout = df::HoleLayout::From(h, hole);
    double rawSeconds = 0;
    std::int64_t rawFrames = 0;
    // Slots are 15 units wide, so hole 3 is offset by 30.
    RawShots(layout, {15.0f * static_cast<float>(hole - 1), 0.0f}, h.ballStartPosition.xy(),
             r.trials, framesEach, rawSeconds, rawFrames);

    double solverRate = static_cast<double>(r.frames) / solverSeconds;
    double rawRate = static_cast<double>(rawFrames) / rawSeconds;
    std::printf("%s hole %d: %s in %d, %d shots simulated, %lld frames\n",
                file.filename().string().c_str(), hole, r.sunk ? "sunk" : "not sunk", r.strokes,
                r.trials, static_cast<long long>(r.frames));
    std::printf(
        "  solver (course scene, one per solver): %8.3f s  %10.0f frames/s  %6.2f us/frame\n",
        solverSeconds, solverRate, 1e6 / solverRate);
    std::printf(
        "  raw Box2D (same walls and ball):       %8.3f s  %10.0f frames/s  %6.2f us/frame\n",
        rawSeconds, rawRate, 1e6 / rawRate);
    // Rates are inverse to time per frame, so raw over solver gives the solver's relative cost:
    // 2,000,000 against 500,000 frames/s is 4.00x, which just meets the goal.
    double ratio = rawRate / solverRate;
    std::printf("  solver / raw time per frame: %.2fx\n", ratio);

    // Every shipped hole, one solver per hole, on all cores.
    struct Job {
        // Each job owns a copy of its course, since the read result it comes from ends with the
        // loop pass.
        df::Course course;
        int hole;
    };
    std::vector<Job> jobs;
    for (const auto& f : files) {
        df::CourseReadResult c = df::CourseReader::ReadFile(f);
        if (!c.ok()) {
            continue;
        }
        for (int n = 1; n <= static_cast<int>(c.course->holes->size()); ++n) {
            jobs.push_back({*c.course, n});
        }
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one thread must run or
    // no job would be solved.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::atomic<int> sunk{0};
    std::atomic<long long> frames{0};
    start = Clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one thread, so long holes do not
            // hold up the others. A thread stops at its first index past the end; the job list no
            // longer changes, so it is read without a lock.
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                df::CourseSolver s(jobs[i].course);
                df::CourseSolver::Result res = s.Solve(jobs[i].hole);
                sunk += res.sunk ? 1 : 0;
                frames += res.frames;
            }
        });
    }
    // The threads refer to locals of main, and the totals are complete only once all have joined,
    // so both the clock and the printout wait for this.
    for (std::thread& t : pool) {
        t.join();
    }
    double all = Seconds(start);
    std::printf("solve all %zu shipped holes on %u threads: %.1f s wall, %d sunk, %lld frames\n",
                jobs.size(), threads, all, sunk.load(), frames.load());
    Verdict("solver_per_frame_vs_raw", ratio, "<= 4.00", ratio <= kRatioGoal);
    Verdict("solve_all_shipped_holes_s", all, "<= 60.00", all <= kCheckAllGoal);
    return 0;
}
