// What the section solver costs. One shot search (the shots one search node
// tries on a five-target template) in simulated frames per second, against
// the same table stepped raw with Box2D for as many shots and frames; then
// the wall time of checking every shipped template on all cores, slowest
// first (the last run's times, kept in solver_step.times beside the program),
// against its bound: the longest single template, or all the work spread
// evenly over the threads, whichever is more.
//   solver_step [TEMPLATE_INDEX]
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionRecipe.h"
#include "levels/SectionSolver.h"
#include "levels/SolveTimes.h"
#include "levels/TableLayout.h"

namespace {

using Clock = std::chrono::steady_clock;
// Allows the wall time to run 15 percent over the bound: with a bound of 20 s, up to 23 s still
// meets the goal.
constexpr double kGoalWallToBound = 1.15;
using T = df::SectionTemplate;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Takes full sizes and degrees, while Box2D wants half extents and radians: a 2 x 1 box at 90
// degrees becomes SetAsBox(1, 0.5) at about 1.571. The body is static by default.
b2Body* StaticBox(b2World& world, df::Vector2 centre, df::Vector2 size, float degrees, float bounce,
                  float friction) {
    b2BodyDef def;
    def.position.Set(centre.x, centre.y);
    def.angle = degrees * b2_pi / 180.0f;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef f;
    f.shape = &box;
    f.restitution = bounce;
    f.friction = friction;
    body->CreateFixture(&f);
    return body;
}

b2Body* Circle(b2World& world, df::Vector2 at, float radius, bool dynamic, bool sensor,
               float bounce) {
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position.Set(at.x, at.y);
    def.linearDamping = df::SectionRecipe::kDiscDamping;
    // A bullet is swept against other moving bodies too, not just static ones. A shot at 12 units
    // a second covers 0.2 in one step, so fast discs could otherwise pass through part of each
    // other between steps.
    def.bullet = dynamic;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef f;
    f.shape = &circle;
    f.isSensor = sensor;
    f.restitution = bounce;
    // Mass is density times area, so dividing by the area cancels the radius: at radius 0.5 the
    // area is 0.785 and the density 1.273. A static body has no mass, so its density can stay 0.
    f.density = dynamic ? 1.0f / (b2_pi * radius * radius) : 0.0f;  // mass 1
    body->CreateFixture(&f);
    return body;
}

// The same table as the play scene, built straight in Box2D.
b2Body* BuildRaw(b2World& world, const T& s) {
    using L = df::TableLayout;
    const float rail = L::kRail;
    const float w = L::kRight - L::kLeft;
    const float h = L::kTop - L::kBottom;
    const float cy = (L::kTop + L::kBottom) / 2;
    // The rail's centre sits half its thickness outside the table, which puts its inner face
    // exactly on kLeft. The extra 2 * rail of height makes the rails overlap at the corners and
    // leaves no gap.
    StaticBox(world, {L::kLeft - rail / 2, cy}, {rail, h + 2 * rail}, 0, 0.6f, 0.1f);
    StaticBox(world, {L::kRight + rail / 2, cy}, {rail, h + 2 * rail}, 0, 0.6f, 0.1f);
    // Centring the end rails on x = 0 lines them up with the sides only while kLeft and kRight
    // mirror each other.
    StaticBox(world, {0, L::kTop + rail / 2}, {w + 2 * rail, rail}, 0, 0.6f, 0.1f);
    StaticBox(world, {0, L::kBottom - rail / 2}, {w + 2 * rail, rail}, 0, 0.6f, 0.1f);
    for (const auto& b : s.boxes) {
        StaticBox(world, b.center, b.size, b.angle, df::SectionRecipe::kWallBounce, 0.2f);
    }
    for (const auto& b : s.bumpers) {
        Circle(world, b.center, b.radius, false, false, df::SectionRecipe::kBumperBounce);
    }
    // The pocket and the hazards are sensors: discs roll through them and nothing takes them off
    // the table, so the body count stays the same for the whole shot. The template must have a
    // pocket set.
    Circle(world, s.pocket->position, T::kPocketRadius, false, true, 0);
    for (const auto& hz : s.hazards) {
        Circle(world, hz.position, T::kHazardRadius, false, true, 0);
    }
    for (const auto& t : s.targets) {
        Circle(world, t.position, T::kDiscRadius, true, false, df::SectionRecipe::kDiscBounce);
    }
    // The cue disc is returned so that the caller can shoot it. Its start on the break line
    // matches table.cue in main.
    return Circle(world, {0, T::kBreakLineY}, T::kDiscRadius, true, false,
                  df::SectionRecipe::kDiscBounce);
}

// Plays the shots one after another, each in a fresh world. Building that world is inside the
// timed span, because the solver's figure also includes setting up a scene per shot.
void RawShots(const T& s, int shots, std::int64_t framesEach, double& seconds,
              std::int64_t& frames) {
    auto start = Clock::now();
    frames = 0;
    for (int i = 0; i < shots; ++i) {
        b2World world(b2Vec2(0, 0));
        b2Body* cue = BuildRaw(world, s);
        // Spreads the shots evenly round the circle: of 400, shot 100 goes off at 90 degrees. With
        // no shots the loop never runs, so nothing is divided by zero.
        float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(shots);
        cue->SetLinearVelocity(b2Vec2(12.0f * std::cos(a), 12.0f * std::sin(a)));
        for (std::int64_t f = 0; f < framesEach; ++f) {
            world.Step(1.0f / 60.0f, 8, 3);
        }
        frames += framesEach;
    }
    seconds = Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such an argument asks for section 0.
    int index = argc > 1 ? std::atoi(argv[1]) : 70;
    df::SectionLibrary library;
    library.Load(std::filesystem::path(df::GameApp::DataDir()) / "sections");
    const T* section = library.Get(index);
    if (!section) {
        std::fprintf(stderr, "solver_step: no usable section %d\n", index);
        return 1;
    }

    // One search node: the candidate shots of the first position.
    df::SectionSolver::Options options;
    options.maxTrials = 400;
    df::SectionSolver solver(*section, options);
    df::SectionSolver::Table table;
    // The opening position, with the cue on the break line and the targets where the template puts
    // them, just as BuildRaw lays them out.
    table.cue = {0.0f, T::kBreakLineY};
    for (const auto& t : section->targets) {
        table.targets.push_back(t.position);
    }
    auto start = Clock::now();
    df::SectionSolver::Result r = solver.SolveFrom(table, true, df::SectionSolver::kShotBudget);
    double solverSeconds = Seconds(start);
    std::int64_t solverFrames = r.frames;
    // Whole division drops the remainder: 100000 frames over 333 shots gives 300 each, so the raw
    // side plays 99900. That is why the two are compared per frame below and not by total time.
    std::int64_t framesEach = r.trials > 0 ? solverFrames / r.trials : 0;

    double rawSeconds = 0;
    std::int64_t rawFrames = 0;
    RawShots(*section, r.trials, framesEach, rawSeconds, rawFrames);

    std::printf("section %02d (%s, %zu targets): one shot search = %d shots, %lld frames\n", index,
                section->name.c_str(), section->targets.size(), r.trials,
                static_cast<long long>(solverFrames));
    std::printf("  solver (engine scene per shot): %8.3f s  %10.0f frames/s  %6.2f us/frame\n",
                solverSeconds, static_cast<double>(solverFrames) / solverSeconds,
                1e6 * solverSeconds / static_cast<double>(solverFrames));
    std::printf("  raw Box2D (world per shot):     %8.3f s  %10.0f frames/s  %6.2f us/frame\n",
                rawSeconds, static_cast<double>(rawFrames) / rawSeconds,
                1e6 * rawSeconds / static_cast<double>(rawFrames));
    std::printf("  solver / raw: %.2fx\n", (solverSeconds / static_cast<double>(solverFrames)) /
                                               (rawSeconds / static_cast<double>(rawFrames)));

    // Every template, one solver per thread, slowest first.
    std::filesystem::path timesFile =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "solver_step.times";
    df::SolveTimes times = df::SolveTimes::Load(timesFile);
    // The order is what brings the wall time near the bound. With jobs of 10, 5 and 5 s on two
    // threads, starting the long one first ends at 10 s; starting it last ends at 15 s.
    std::vector<int> indices = times.SlowestFirst(library.UsableIndices(), library);
    // Has to be worked out before the new times are stored below, as after that the first template
    // would have one.
    bool estimated = !indices.empty() && !times.Get(indices.front());
    // One slot per template, written only by the thread that claimed its index, so no lock is
    // needed. The slots are read after the joins.
    std::vector<double> took(indices.size(), 0.0);
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is needed
    // to do the work and to divide by.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::atomic<int> cleared{0};
    std::atomic<long long> frames{0};
    start = Clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one thread, and a thread that
            // finishes early simply takes the next. Each thread leaves when it draws an index past
            // the end.
            for (std::size_t i = next++; i < indices.size(); i = next++) {
                auto began = Clock::now();
                // Uses the default options, not the trial limit set for the single search above.
                // The solver is local to the thread; only the library is shared.
                df::SectionSolver s(*library.Get(indices[i]));
                df::SectionSolver::Result res = s.Solve();
                took[i] = Seconds(began);
                cleared += res.cleared ? 1 : 0;
                frames += res.frames;
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    double all = Seconds(start);
    double work = 0.0;
    double longest = 0.0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Kept for the next run, which sorts by these times.
        times.Set(indices[i], took[i]);
        work += took[i];
        longest = std::max(longest, took[i]);
    }
    times.Save(timesFile);
    // No schedule can beat either figure. On 16 threads, 160 s of work is 10 s each, but a single
    // 12 s template makes the bound 12 s; with 320 s of work the bound is 20 s.
    double bound = std::max(longest, work / threads);
    std::printf(
        "check all %zu templates on %u threads: %.1f s wall, %d cleared, %lld frames "
        "(%.0f frames/s over all threads)\n",
        indices.size(), threads, all, cleared.load(), frames.load(),
        static_cast<double>(frames.load()) / all);
    std::printf(
        "  bound %.1f s (longest template %.1f s, work %.1f s / %u threads); wall / bound "
        "%.2f%s\n",
        bound, longest, work, threads, all / bound,
        estimated ? " (no times kept yet: order estimated)" : "");
    std::printf("verdict: check_all_wall_to_bound %.3f goal <=%.2f %s\n", all / bound,
                kGoalWallToBound, all / bound <= kGoalWallToBound ? "met" : "missed");
    return 0;
}
