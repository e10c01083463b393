// Plays every section template (or the ones named) with the solver and tells
// which ones a player can clear within the shot budget. The slowest templates
// of the last run start first (times kept in section_check.times beside the
// program, or the file --times names), so no thread is left with a long one
// at the end.
//   section_check [--dir DATA/sections] [--threads N] [--trials N] [--times FILE] [--plans]
//                 [--write-climb] [INDEX...]
// With every template checked it prints the mean solver shots of a level per ten levels, as
// the level builder plays them (the first levels' lessons, then along the climb, climb.txt);
// --write-climb first rewrites climb.txt in the order of the solver's shots. Exits 1 when a
// template is missing, broken or not clearable.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "levels/FirstLessons.h"
#include "levels/SectionClimb.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionSolver.h"
#include "levels/SolveTimes.h"
#include "support/WorkerPool.h"

namespace {

// Plays section templates in parallel and reports which were cleared, with averages per level
// band. main loads the library and the saved times and makes a Job for each index, slowest first,
// including unusable templates, so that these are reported and counted as failures. The pool's
// calls write each outcome into its job by position, and the seconds are copied over by that same
// position before the jobs are sorted back into index order. Then the new times are saved and the
// results printed, so a run that ends earlier leaves the times file as it was.
struct Job {
    int index = 0;
    bool usable = false;
    df::SectionSolver::Result result;
    double seconds = 0.0;
};

// Easiest first: fewer solver shots, then fewer targets, then the lower number.
std::vector<int> ClimbOrder(const std::map<int, int>& shots, const df::SectionLibrary& library) {
    std::vector<int> order = df::SectionClimb::Identity();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (shots.at(a) != shots.at(b)) {
            return shots.at(a) < shots.at(b);
        }
        return library.Get(a)->targets.size() < library.Get(b)->targets.size();
    });
    return order;
}

// A lesson level plays its three lessons (when the folder has them all, as in the game). Any
// other level's three sections are three different templates drawn evenly from its window, so
// its expected solver shots are three times the window's mean.
double LevelShots(int level, const std::vector<int>& climb, const std::map<int, int>& shots) {
    std::optional<std::array<int, 3>> lesson = df::FirstLessons::TemplatesFor(level);
    bool lessons = true;
    for (int i = 0; i < df::FirstLessons::kTemplates; ++i) {
        lessons = lessons && shots.count(df::FirstLessons::kFirstTemplate + i) == 1;
    }
    if (lesson && lessons) {
        double sum = 0.0;
        for (int index : *lesson) {
            sum += shots.at(index);
        }
        return sum;
    }
    df::SectionClimb::Window w = df::SectionClimb::WindowFor(level);
    double sum = 0.0;
    for (int place = w.first; place < w.end; ++place) {
        sum += shots.at(climb[static_cast<std::size_t>(place)]);
    }
    return 3.0 * sum / (w.end - w.first);
}

void PrintClimb(const std::vector<int>& climb, const std::map<int, int>& shots) {
    std::printf("\nmean solver shots of a level (three sections), per ten levels:\n");
    for (int first = 1; first <= 100; first += 10) {
        double sum = 0.0;
        for (int level = first; level < first + 10; ++level) {
            sum += LevelShots(level, climb, shots);
        }
        std::printf("  levels %3d-%3d  %5.2f\n", first, first + 9, sum / 10.0);
    }
    std::printf("levels 1-10 one by one:");
    for (int level = 1; level <= 10; ++level) {
        std::printf(" %.2f", LevelShots(level, climb, shots));
    }
    std::printf("\n");
    double steepest = 0.0;
    int at = 1;
    for (int level = 2; level <= 100; ++level) {
        double step = LevelShots(level, climb, shots) - LevelShots(level - 1, climb, shots);
        if (step > steepest) {
            steepest = step;
            at = level;
        }
    }
    std::printf("steepest step: %.2f shots, level %d over level %d\n", steepest, at, at - 1);
    for (int level = 21; level <= 81; level += 20) {
        double step = LevelShots(level, climb, shots) - LevelShots(level - 1, climb, shots);
        std::printf("band edge: level %d needs %+.2f shots over level %d (%s)\n", level, step,
                    level - 1, step <= 1.0 ? "gentle" : "STEEP");
    }
}

void PrintPlan(const df::SectionSolver::Result& r) {
    std::printf("    start x %.3f\n", static_cast<double>(r.startX));
    for (const auto& shot : r.plan) {
        // atan2 gives the angle from the x axis in radians, and the factor 180 / pi turns it into
        // degrees: (0, 1) prints as 90.00 and (-1, 0) as 180.00.
        float deg = std::atan2(shot.direction.y, shot.direction.x) * 57.2957795f;
        std::printf("    from (%.2f, %.2f) at %.2f deg, power %.2f\n",
                    static_cast<double>(shot.from.x), static_cast<double>(shot.from.y),
                    static_cast<double>(deg), static_cast<double>(shot.power));
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: section_check [--dir DIR] [--threads N] [--trials N] [--times FILE] "
                 "[--plans] [--write-climb] [INDEX...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = std::filesystem::path(df::GameApp::DataDir()) / "sections";
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool plans = false;
    bool writeClimb = false;
    std::filesystem::path timesFile =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "section_check.times";
    df::SectionSolver::Options options;
    std::vector<int> indices;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--trials" && i + 1 < argc) {
            options.maxTrials = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--times" && i + 1 < argc) {
            timesFile = argv[++i];
        } else if (arg == "--plans") {
            plans = true;
        } else if (arg == "--write-climb") {
            writeClimb = true;
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            indices.push_back(std::atoi(arg.c_str()));
        } else {
            return Usage();
        }
    }
    if (indices.empty()) {
        for (int i = 0; i < df::SectionLibrary::kCapacity; ++i) {
            indices.push_back(i);
        }
    }

    df::SectionLibrary library;
    if (!library.Load(dir)) {
        std::fprintf(stderr, "section_check: cannot list %s\n", dir.string().c_str());
        return 1;
    }
    for (const df::SectionError& e : library.errors()) {
        std::fprintf(stderr, "%s\n", e.ToString().c_str());
    }

    df::SolveTimes times = df::SolveTimes::Load(timesFile);
    std::vector<Job> jobs;
    for (int index : times.SlowestFirst(indices, library)) {
        jobs.push_back({index, library.usable(index), {}, 0.0});
    }
    df::WorkerPool pool(threads, "");
    pool.Run(jobs.size(), [&](std::size_t j) {
        Job& job = jobs[j];
        if (job.usable) {
            df::SectionSolver solver(*library.Get(job.index), options);
            job.result = solver.Solve();
        }
    });
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        jobs[j].seconds = pool.seconds(j);
    }
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.index < b.index; });
    for (const Job& job : jobs) {
        if (job.usable) {
            times.Set(job.index, job.seconds);
        }
    }
    if (!times.Save(timesFile)) {
        std::fprintf(stderr, "section_check: could not keep the times in %s\n",
                     timesFile.string().c_str());
    }

    int failures = 0;
    std::int64_t frames = 0;
    for (const Job& job : jobs) {
        if (!job.usable) {
            std::printf("section %02d  MISSING or broken\n", job.index);
            ++failures;
            continue;
        }
        const auto& r = job.result;
        const df::SectionTemplate& s = *library.Get(job.index);
        frames += r.frames;
        if (r.cleared) {
            std::printf(
                "section %02d  cleared    %d shot(s)  %zu target(s)  %5d trials %6.2fs  %s\n",
                job.index, r.shots(), s.targets.size(), r.trials, job.seconds, s.name.c_str());
        } else {
            ++failures;
            std::printf(
                "section %02d  NOT CLEARED best %d of %zu pocketed, closest miss %.3f "
                "(%d trials)  %s\n",
                job.index, r.bestPocketed, s.targets.size(), static_cast<double>(r.closestMiss),
                r.trials, s.name.c_str());
        }
        if (plans && r.cleared) {
            PrintPlan(r);
        }
    }

    std::printf(
        "\n%zu template(s) checked, %d cleared, %d not, %.1f s on %d thread(s), %lld "
        "simulated frames\n",
        jobs.size(), static_cast<int>(jobs.size()) - failures, failures, pool.elapsed(), threads,
        static_cast<long long>(frames));
    std::map<int, int> shots;
    for (const Job& job : jobs) {
        if (job.usable && job.result.cleared) {
            shots[job.index] = job.result.shots();
        }
    }
    bool wholeClimb = true;
    for (int i = 0; i < df::SectionClimb::kCount; ++i) {
        wholeClimb = wholeClimb && shots.count(i) == 1;
    }
    if (wholeClimb) {
        std::filesystem::path climbFile = dir / "climb.txt";
        if (writeClimb) {
            std::ofstream(climbFile) << df::SectionClimb::Write(ClimbOrder(shots, library));
        }
        std::string problem;
        std::vector<int> climb = df::SectionClimb::Read(climbFile, &problem);
        if (!problem.empty()) {
            std::printf("\nclimb: %s; templates in their own order\n", problem.c_str());
        }
        PrintClimb(climb, shots);
    }
    return failures == 0 ? 0 : 1;
}
