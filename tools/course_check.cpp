// Checks course files: every course of a folder, or the files named. Each file must read,
// carry its file's name, use only the catalogue's tile names on quarter turns, stand its tee and
// cup on open painted ground (the tee out of the cup's reach), and give every hole a par of 1 to 20
// (at most 18 holes); then the course solver plays every hole and it must drop within its par + 1.
//   course_check [--dir COURSES] [--threads N] [--trials N] [--robust] [--plans]
//                [--budget N] [--sample K] [--tsv] [--lines] [FILE...]
// --budget solves every hole in up to N strokes instead of its par + 1; --tsv adds one
// tab-separated line per hole (file, hole, sunk, strokes) for scripts; --sample solves only
// the K holes of lowest par of each course (every hole is still checked); --lines solves
// nothing and prints one line per hole (file, hole, 1 when a straight roll reaches the cup).
// Exits 1 when a course is broken or a hole is not sunk in time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseSolver.h"
#include "course/HoleBounds.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HolePortals.h"
#include "course/TeeCheck.h"
#include "course/TileKinds.h"
#include "support/CourseToolArgs.h"
#include "support/SightLine.h"
#include "support/WorkerPool.h"

namespace {

// Reads each course file, gathers what is wrong with it as text, and has the solver play the holes
// of the sound ones. main runs Check over the files one after another; Check calls CheckHole per
// hole, and that calls Footing for the tee and the cup. A course with no problems yields one Job
// per hole picked by HolesToSolve, and the pool's calls fill in the results. Printing starts after
// the pool has run, so the report follows file and hole order whatever the thread timing. Broken
// courses and holes not sunk within par + 1 both count as failures and decide the exit code.
constexpr int kMaxHoles = 18;
constexpr int kMaxPar = 20;

// When problems is empty, course is set and has 1 to 18 holes; the later steps rely on this and
// dereference both optionals without a test. A file that could not be read has problems but no
// course.
struct Checked {
    std::filesystem::path file;
    std::optional<df::Course> course;
    std::vector<std::string> problems;
};

// course is an index into main's list of checked courses, not a pointer, because that list still
// grows while jobs are added and may move its elements. hole counts from 1.
struct Job {
    std::size_t course = 0;
    int hole = 0;
    int budget = 0;
    df::CourseSolver::Result result;
    double seconds = 0.0;
};

// Where a ball can lie: a painted cell, not inside a wall, not in water.
std::string Footing(const df::HoleLayout& layout, int hole, df::Vector2 at) {
    // The cell must be known before its number is read, since a point off the hole's grid has no
    // cell. Number 0 marks a cell with no tile painted.
    auto cell = df::HoleGrid::CellAt(hole, at);
    if (!cell || layout.At(*cell).number == 0) {
        return "is not on a painted cell";
    }
    df::HoleGrid::Cell q = layout.QuarterAt(at);
    if (layout.Solid(q.column, q.row)) {
        return "is inside a wall";
    }
    if (layout.SurfaceAt(at) == df::Surface::Water) {
        return "is in water";
    }
    return "";
}

void CheckHole(Checked& c, int n, const df::CourseHole& hole) {
    std::string at = "hole " + std::to_string(n) + ": ";
    // The game's own bound first: a hole it will not play needs no further look.
    if (auto wrong = df::HoleBounds::Problem(hole, n)) {
        c.problems.push_back(*wrong);
        return;
    }
    const auto& tiles = hole.tiles ? *hole.tiles : std::vector<df::Tile>{};
    if (tiles.size() != df::HoleGrid::kCells) {
        c.problems.push_back(at + std::to_string(tiles.size()) + " tiles, not " +
                             std::to_string(df::HoleGrid::kCells));
    }
    for (const df::Tile& tile : tiles) {
        std::string name = tile.spriteName.value_or("");
        if (!name.empty() && !df::TileKinds::NumberOf(name)) {
            c.problems.push_back(at + "unknown tile name \"" + name + "\"");
        }
        if (tile.rotation % 90 != 0 || tile.rotation < 0 || tile.rotation >= 360) {
            c.problems.push_back(at + "tile turned by " + std::to_string(tile.rotation) +
                                 " degrees, not a quarter turn");
        }
        if (!df::HoleGrid::CellAt(n, tile.position.xy())) {
            c.problems.push_back(at + "a tile lies off the hole's grid");
        }
    }
    if (hole.par < 1 || hole.par > kMaxPar) {
        c.problems.push_back(at + "par " + std::to_string(hole.par) + " is not 1 to 20");
    }
    df::HoleLayout layout = df::HoleLayout::From(hole, n);
    if (std::string why = Footing(layout, n, hole.ballStartPosition.xy()); !why.empty()) {
        c.problems.push_back(at + "the tee " + why);
    }
    if (std::string why = Footing(layout, n, hole.holePosition.xy()); !why.empty()) {
        c.problems.push_back(at + "the cup " + why);
    }
    if (std::string why = df::HolePortals::Of(layout).Problem(); !why.empty()) {
        c.problems.push_back(at + why);
    }
    if (df::TeeCheck::InCupReach(hole)) {
        c.problems.push_back(at + "the tee is within the cup's reach");
    }
}

// An unreadable file returns at once with the reader's error and no course. Otherwise the course
// is stored even with problems, so callers must look at problems first.
Checked Check(const std::filesystem::path& file) {
    Checked c{file, std::nullopt, {}};
    df::CourseReadResult read = df::CourseReader::ReadFile(file);
    if (!read.ok()) {
        c.problems.push_back(read.error);
        return c;
    }
    const df::Course& course = *read.course;
    if (course.courseName.value_or("") != file.stem().string()) {
        c.problems.push_back("stored name \"" + course.courseName.value_or("") +
                             "\" is not the file's name \"" + file.stem().string() + "\"");
    }
    int holes = course.holes ? static_cast<int>(course.holes->size()) : 0;
    if (holes < 1 || holes > kMaxHoles) {
        c.problems.push_back(std::to_string(holes) + " holes, not 1 to 18");
    }
    for (int n = 1; n <= holes; ++n) {
        CheckHole(c, n, (*course.holes)[static_cast<std::size_t>(n - 1)]);
    }
    c.course = course;
    return c;
}

// Every hole, or the `sample` holes of lowest par (the quickest to prove), in hole order.
std::vector<int> HolesToSolve(const df::Course& course, int sample) {
    std::vector<int> holes;
    for (int n = 1; n <= static_cast<int>(course.holes->size()); ++n) {
        holes.push_back(n);
    }
    if (sample > 0 && sample < static_cast<int>(holes.size())) {
        // Stable, so holes of equal par stay in hole order and the choice is the same in each run:
        // pars 4, 3, 5, 3, 3 with a sample of 2 keep holes 2 and 4. The second sort then puts the
        // kept holes back into hole order.
        std::stable_sort(holes.begin(), holes.end(), [&course](int a, int b) {
            return (*course.holes)[static_cast<std::size_t>(a - 1)].par <
                   (*course.holes)[static_cast<std::size_t>(b - 1)].par;
        });
        holes.resize(static_cast<std::size_t>(sample));
        std::sort(holes.begin(), holes.end());
    }
    return holes;
}

void PrintLine(const df::CourseSolver::Result& r) {
    for (const auto& shot : r.shots) {
        float deg = std::atan2(shot.direction.y, shot.direction.x) * 57.2957795f;
        std::printf("      from (%.2f, %.2f) at %.1f deg, power %.2f\n",
                    static_cast<double>(shot.from.x), static_cast<double>(shot.from.y),
                    static_cast<double>(deg), static_cast<double>(shot.power));
    }
}

void PrintSightLines(const Checked& c) {
    for (int n = 1; n <= static_cast<int>(c.course->holes->size()); ++n) {
        bool open = df::SightLine::Open((*c.course->holes)[static_cast<std::size_t>(n - 1)], n);
        std::printf("line\t%s\t%d\t%d\n", c.file.string().c_str(), n, open ? 1 : 0);
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: course_check [--dir DIR] [--threads N] [--trials N] [--robust] "
                 "[--plans] [--budget N] [--sample K] [--tsv] [--lines] [FILE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool plans = false;
    bool tsv = false;
    bool lines = false;
    int budget = 0;
    int sample = 0;
    df::CourseSolver::Options options;
    df::CourseToolArgs args("course_check");
    args.Count("--trials", options.maxTrials);
    args.Flag("--robust", [&options] { options.robust = true; });
    args.Count("--budget", budget);
    args.Count("--sample", sample);
    args.Flag("--tsv", [&tsv] { tsv = true; });
    args.Flag("--plans", [&plans] { plans = true; });
    args.Flag("--lines", [&lines] { lines = true; });
    if (!args.Parse(argc, argv)) {
        return Usage();
    }
    const int threads = args.threads();
    std::vector<std::filesystem::path> files = args.Files();
    if (files.empty()) {
        return 1;
    }

    std::vector<Checked> courses;
    std::vector<Job> jobs;
    for (const auto& file : files) {
        courses.push_back(Check(file));
        const Checked& c = courses.back();
        if (!c.problems.empty()) {
            continue;
        }
        if (lines) {
            PrintSightLines(c);
            continue;
        }
        for (int n : HolesToSolve(*c.course, sample)) {
            int par = (*c.course->holes)[static_cast<std::size_t>(n - 1)].par;
            jobs.push_back({courses.size() - 1, n, budget > 0 ? budget : par + 1, {}, 0.0});
        }
    }
    if (lines) {
        int broken = 0;
        for (const Checked& c : courses) {
            for (const std::string& problem : c.problems) {
                std::printf("%s: BROKEN: %s\n", c.file.string().c_str(), problem.c_str());
            }
            broken += c.problems.empty() ? 0 : 1;
        }
        return broken == 0 ? 0 : 1;
    }

    df::WorkerPool pool(threads, "holes");
    pool.Run(jobs.size(), [&](std::size_t j) {
        Job& job = jobs[j];
        df::CourseSolver solver(*courses[job.course].course, options);
        job.result = solver.Solve(job.hole, job.budget);
    });
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        jobs[j].seconds = pool.seconds(j);
    }

    int failures = 0;
    int passes = 0;
    std::int64_t frames = 0;
    for (std::size_t ci = 0; ci < courses.size(); ++ci) {
        const Checked& c = courses[ci];
        std::printf("\n%s\n", c.file.string().c_str());
        for (const std::string& problem : c.problems) {
            std::printf("  BROKEN: %s\n", problem.c_str());
        }
        if (!c.problems.empty()) {
            ++failures;
            continue;
        }
        std::printf("  hole  par  solver  closest miss  trials  seconds\n");
        int parTotal = 0;
        int solverTotal = 0;
        for (const Job& job : jobs) {
            if (job.course != ci) {
                continue;
            }
            const auto& r = job.result;
            int par = (*c.course->holes)[static_cast<std::size_t>(job.hole - 1)].par;
            parTotal += par;
            solverTotal += r.strokes;
            frames += r.frames;
            std::string miss =
                !r.sunk && r.closestMiss < 1e8f ? std::to_string(r.closestMiss) : "-";
            miss = miss.substr(0, std::min<std::size_t>(miss.size(), 5));
            if (r.sunk && r.strokes <= par + 1) {
                ++passes;
                std::printf("  %4d  %3d  %6d  %12s  %6d  %7.2f\n", job.hole, par, r.strokes,
                            miss.c_str(), r.trials, job.seconds);
            } else {
                ++failures;
                std::printf("  %4d  %3d  NOT SUNK in %d  %s  %6d  %7.2f\n", job.hole, par,
                            std::min(job.budget, par + 1), miss.c_str(), r.trials, job.seconds);
            }
            if (plans && r.sunk) {
                PrintLine(r);
            }
        }
        std::printf("  total %3d  %6d\n", parTotal, solverTotal);
    }
    if (tsv) {
        for (const Job& job : jobs) {
            std::printf("hole\t%s\t%d\t%d\t%d\n", courses[job.course].file.string().c_str(),
                        job.hole, job.result.sunk ? 1 : 0, job.result.strokes);
        }
    }
    std::printf(
        "\n%zu course(s), %zu hole(s) solved in %.1f s on %d thread(s), %lld simulated "
        "frames; %d failure(s)\n",
        courses.size(), jobs.size(), pool.elapsed(), threads, static_cast<long long>(frames),
        failures);
    std::printf("course-check: %d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
