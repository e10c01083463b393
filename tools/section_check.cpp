// Plays every section template (or the ones named) with the solver and tells
// which ones a player can clear within the shot budget. The slowest templates
// of the last run start first (times kept in section_check.times beside the
// program, or the file --times names), so no thread is left with a long one
// at the end.
//   section_check [--dir DATA/sections] [--threads N] [--trials N] [--times FILE] [--plans]
//                 [INDEX...]
// Exits 1 when a template is missing, broken or not clearable.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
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

// first and last are both included, and the bands in kBands overlap, so a template can count in
// two of them: index 17 belongs to 0-19 and to 15-49.
struct Band {
    const char* name;
    int first;
    int last;
};

// The draw bands of the level builder.
constexpr Band kBands[] = {
    {"levels 1-20", 0, 19}, {"levels 21-50", 15, 49}, {"levels 51-100", 45, 99}};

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
                 "[--plans] [INDEX...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = std::filesystem::path(df::GameApp::DataDir()) / "sections";
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool plans = false;
    // The link names the running program, so the default times file is looked for beside it
    // whatever the working folder is.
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
            // Only plain digits count as an index, so "-5" or "7a" ends in the usage text and "07"
            // means 7.
            plans = true;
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
    // A failed load ends the run. The errors the library collected for templates are just printed
    // below, and the run goes on with the usable ones.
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
        // Get's result is dereferenced, so an unusable template is skipped and keeps its default
        // result.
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
    // Templates that were not played set no time, as it would say nothing about how long a solve
    // takes.
    for (const Job& job : jobs) {
        if (job.usable) {
            times.Set(job.index, job.seconds);
        }
    }
    // Failing here costs only the better start order of the next run, so it is a warning and does
    // not change the exit code.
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
    for (const Band& band : kBands) {
        int count = 0;
        int shots = 0;
        int targets = 0;
        for (const Job& job : jobs) {
            if (job.usable && job.result.cleared && job.index >= band.first &&
                job.index <= band.last) {
                ++count;
                shots += job.result.shots();
                targets += static_cast<int>(library.Get(job.index)->targets.size());
            }
        }
        // Guards the divisions when nothing in the band was cleared. The averages cover the
        // cleared templates of this run alone: 4 templates with 6 shots give 1.50.
        if (count > 0) {
            std::printf("band %02d-%02d (%s): %d cleared, %.2f shots, %.2f targets on average\n",
                        band.first, band.last, band.name, count, static_cast<double>(shots) / count,
                        static_cast<double>(targets) / count);
        }
    }
    return failures == 0 ? 0 : 1;
}
