// How the computer seats of each level score on the shipped courses: four seats of each level
// play every hole of every course as they do in a hot-seat game (the plan of the course
// solver, spoiled by the level's noise, stroke by stroke to the cup or the stroke cap), and
// the table gives each level's strokes over par per hole and its share of holes at par + 4 or
// worse, per course and over all of them, against the range a person of that level scores.
//   computer_levels [--dir COURSES] [--threads N] [--seats N] [--holes] [FILE...]
// --holes adds every seat's strokes on each hole (easy | fair | sharp).
// Exits 1 when a level's average over all courses is outside its range or "fair" blows up
// too often.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "course/ComputerPlayer.h"
#include "course/CourseReader.h"
#include "course/CourseRules.h"
#include "course/CourseSolver.h"
#include "course/ShotNoise.h"
#include "platform/core/Random.h"
#include "support/CourseToolArgs.h"
#include "support/WorkerPool.h"

namespace {

constexpr int kLevels = df::ComputerPlayer::kLevels;

struct Range {
    float low;
    float high;
};

// Strokes over par per hole a person of each level scores.
constexpr Range kExpected[kLevels] = {{1.2f, 2.5f}, {0.3f, 1.2f}, {-0.5f, 0.5f}};
// The share of "fair" holes allowed at par + 4 or worse.
constexpr float kFairBlowUps = 0.03f;

struct Job {
    std::size_t course = 0;
    int level = 0;  // seat kind, 1 to 3
    int seat = 0;
    int hole = 0;  // from 1
    int strokes = 0;
};

// One hole as a computer seat plays it, from the tee.
int PlayHole(df::CourseSolver& solver, const df::CourseHole& hole, int number, int level,
             df::Random& random) {
    static const std::atomic<bool> kNever{false};
    df::Vector2 cup = hole.holePosition.xy();
    df::CourseTurn turn{0, number, 0, hole.ballStartPosition.xy(), 0.0f};
    while (turn.stroke < df::CourseRules::kStrokeCap) {
        df::CourseSolver::Result plan = solver.SolveTurn(turn, true, kNever);
        df::CourseSolver::Shot shot = df::ShotNoise::FromPlan(plan, turn, cup);
        shot = df::ShotNoise::Spoil(shot, level, df::Vector2::Distance(turn.at, cup), random);
        df::CourseSolver::Outcome out = solver.Play(number, shot);
        turn.stroke += out.water ? 1 + df::CourseRules::kWaterPenaltyStrokes : 1;
        if (out.sunk) {
            break;
        }
        if (!out.water) {
            turn.at = out.rest;
            turn.spin = out.restSpin;
        }
    }
    return std::min(turn.stroke, df::CourseRules::kStrokeCap);
}

struct Tally {
    int holes = 0;
    int over = 0;     // strokes over par, summed
    int blowUps = 0;  // holes at par + 4 or worse

    void Add(int strokes, int par) {
        ++holes;
        over += strokes - par;
        blowUps += strokes >= par + 4 ? 1 : 0;
    }
    float Average() const { return holes ? static_cast<float>(over) / holes : 0.0f; }
    float BlowUpShare() const { return holes ? static_cast<float>(blowUps) / holes : 0.0f; }
};

void PrintRow(const char* what, int level, const Tally& t) {
    static const char* const kNames[kLevels] = {"easy", "fair", "sharp"};
    std::printf("  %-18s %-6s %+6.2f   %5.1f %%   (%d holes)\n", what, kNames[level - 1],
                static_cast<double>(t.Average()), 100.0 * static_cast<double>(t.BlowUpShare()),
                t.holes);
}

// Every seat's strokes on each hole of course c, level by level.
void PrintHoles(const std::vector<Job>& jobs, std::size_t c,
                const std::vector<df::CourseHole>& holes) {
    for (std::size_t h = 0; h < holes.size(); ++h) {
        std::printf("    hole %2zu par %d:", h + 1, holes[h].par);
        for (int level = 1; level <= kLevels; ++level) {
            std::printf(" |");
            for (const Job& job : jobs) {
                if (job.course == c && job.level == level && job.hole == static_cast<int>(h) + 1) {
                    std::printf(" %2d", job.strokes);
                }
            }
        }
        std::printf("\n");
    }
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: computer_levels [--dir DIR] [--threads N] [--seats N] [--holes] [FILE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int seats = 4;
    bool holes = false;
    df::CourseToolArgs args("computer_levels");
    args.Flag("--holes", [&holes] { holes = true; });
    args.Count("--seats", seats);
    if (!args.Parse(argc, argv)) {
        return Usage();
    }
    const int threads = args.threads();
    std::vector<std::filesystem::path> files = args.Files();
    if (files.empty()) {
        return 1;
    }
    std::vector<df::Course> courses;
    for (const auto& file : files) {
        df::CourseReadResult read = df::CourseReader::ReadFile(file);
        if (!read.ok() || !read.course->holes) {
            std::fprintf(stderr, "%s\n", read.ok() ? "no holes" : read.error.c_str());
            return 1;
        }
        courses.push_back(*read.course);
    }
    std::vector<Job> jobs;
    for (std::size_t c = 0; c < courses.size(); ++c) {
        for (int level = 1; level <= kLevels; ++level) {
            for (int seat = 0; seat < seats; ++seat) {
                for (int hole = 1; hole <= static_cast<int>(courses[c].holes->size()); ++hole) {
                    jobs.push_back({c, level, seat, hole, 0});
                }
            }
        }
    }
    // One seat's hole a job, so the threads share the long holes.
    df::WorkerPool pool(threads, "holes");
    pool.Run(jobs.size(), [&](std::size_t j) {
        Job& job = jobs[j];
        const df::Course& course = courses[job.course];
        df::CourseSolver::Options options;
        options.maxTrials = df::ComputerPlayer::kPlanTrials;
        df::CourseSolver solver(course, options);
        // A seed of its own per seat and hole, the same every run.
        df::Random random(
            std::hash<std::string>{}(files[job.course].filename().string()) ^
            static_cast<std::uint64_t>(job.level * 131 + job.seat * 7919 + job.hole * 104729));
        const df::CourseHole& hole = (*course.holes)[static_cast<std::size_t>(job.hole - 1)];
        job.strokes = PlayHole(solver, hole, job.hole, job.level, random);
    });

    Tally all[kLevels];
    std::printf("level: strokes over par per hole, holes at par + 4 or worse\n");
    for (std::size_t c = 0; c < courses.size(); ++c) {
        std::printf("\n%s\n", files[c].filename().string().c_str());
        for (int level = 1; level <= kLevels; ++level) {
            Tally t;
            for (const Job& job : jobs) {
                if (job.course != c || job.level != level) {
                    continue;
                }
                int par = (*courses[c].holes)[static_cast<std::size_t>(job.hole - 1)].par;
                t.Add(job.strokes, par);
                all[level - 1].Add(job.strokes, par);
            }
            PrintRow("", level, t);
        }
        if (holes) {
            PrintHoles(jobs, c, (*courses[c].holes));
        }
    }
    std::printf("\nall courses, %d seat(s) of each level\n", seats);
    bool ok = true;
    for (int level = 1; level <= kLevels; ++level) {
        const Tally& t = all[level - 1];
        Range r = kExpected[level - 1];
        bool in = t.Average() >= r.low && t.Average() <= r.high &&
                  (level != 2 || t.BlowUpShare() <= kFairBlowUps);
        ok = ok && in;
        char want[48];
        std::snprintf(want, sizeof want, "want %+.1f to %+.1f", static_cast<double>(r.low),
                      static_cast<double>(r.high));
        PrintRow(want, level, t);
        std::printf("  %s\n", in ? "ok" : "OUT OF RANGE");
    }
    std::printf("%zu seat round(s) in %.1f s on %d thread(s)\n", jobs.size(), pool.elapsed(),
                threads);
    return ok ? 0 : 1;
}
