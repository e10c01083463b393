// Author tool for course files.
//   coursetool check FILE...     reads each file and says whether it is a good course file
//                                (one line per file on standard output, in order)
//   coursetool rewrite [--force] IN OUT
//                                reads a course and writes it back in the canonical form;
//                                a read-only OUT is only replaced with --force

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "course/CourseReader.h"
#include "course/CourseWriter.h"
#include "course/HoleBounds.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HolePortals.h"
#include "course/TeeCheck.h"
#include "course/TileCatalogue.h"
#include "editor/CourseFit.h"
#include "editor/HoleChecks.h"
#include "platform/ui/TextCut.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kMaxHoles = 18;

int Usage() {
    std::fputs(
        "usage: coursetool check FILE...\n"
        "       coursetool rewrite [--force] IN OUT\n",
        stderr);
    return kUsage;
}

std::size_t TileCount(const df::Course& course) {
    std::size_t tiles = 0;
    if (course.holes) {
        for (const df::CourseHole& hole : *course.holes) {
            tiles += hole.tiles ? hole.tiles->size() : 0;
        }
    }
    return tiles;
}

// What stands at `path` when it is no regular file (after links), or nothing.
std::optional<std::string> SpecialFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (ec == std::errc::too_many_symbolic_link_levels) {
            return "is a loop of symbolic links, not a course file";
        }
        return std::nullopt;  // the read says why
    }
    switch (status.type()) {
        case std::filesystem::file_type::directory:
            return "is a folder, not a course file";
        case std::filesystem::file_type::fifo:
            return "is a FIFO (named pipe), not a course file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "is a device, not a course file";
        case std::filesystem::file_type::socket:
            return "is a socket, not a course file";
        default:
            return std::nullopt;
    }
}

// The course menu finds a course by its file name and reads the hole count back from a label
// made with the stored name, so the two must agree.
std::string NameProblem(const df::Course& course, const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    if (!course.courseName) {
        return "the course has no name; it must be the file name \"" + stem + "\"";
    }
    if (*course.courseName != stem) {
        return "the course name \"" + df::TextCut::Escaped(*course.courseName) +
               "\" differs from the file name \"" + df::TextCut::Escaped(stem) + "\"";
    }
    return {};
}

// Why the game would not play the course, hole by hole: the rules of its course menu, its
// editor's load and its holes.
std::vector<std::string> PlayProblems(const df::Course& course) {
    std::vector<std::string> problems;
    if (auto unfit = df::CourseFit::Problem(course, kMaxHoles, df::HoleGrid::kCells)) {
        problems.push_back(*unfit);
    }
    if (!course.holes) {
        return problems;
    }
    for (std::size_t h = 0; h < course.holes->size(); ++h) {
        auto wrong = df::HoleBounds::Problem((*course.holes)[h], static_cast<int>(h) + 1);
        if (wrong && (problems.empty() || problems.front() != *wrong)) {
            problems.push_back(*wrong);
        }
    }
    return problems;
}

bool Check(const std::filesystem::path& path) {
    if (std::optional<std::string> special = SpecialFile(path)) {
        std::printf("%s: %s\n", df::TextCut::Escaped(path.string()).c_str(), special->c_str());
        return false;
    }
    df::CourseReadResult read = df::CourseReader::ReadFile(path);
    if (!read.ok()) {
        std::printf("%s\n", read.error.c_str());
        return false;
    }
    const df::Course& course = *read.course;
    std::vector<std::string> problems = PlayProblems(course);
    if (std::string problem = NameProblem(course, path); !problem.empty()) {
        problems.insert(problems.begin(), problem);
    }
    for (const std::string& problem : problems) {
        std::printf("%s: %s\n", path.string().c_str(), problem.c_str());
    }
    if (!problems.empty()) {
        return false;
    }
    // Such a hole cannot be started: the ball would drop before the first stroke.
    if (std::vector<int> near = df::TeeCheck::HolesInCupReach(course); !near.empty()) {
        std::printf("%s: the tee is within the cup's reach on %s %s\n", path.string().c_str(),
                    near.size() == 1 ? "hole" : "holes", df::HoleChecks::HoleList(near).c_str());
        return false;
    }
    df::Course held = course;
    for (const std::string& warning : df::HoleBounds::HoldPars(held)) {
        std::printf("%s: warning: %s\n", path.string().c_str(), warning.c_str());
    }
    std::size_t holes = course.holes ? course.holes->size() : 0;
    bool portalsPaired = true;
    for (std::size_t n = 1; n <= holes; ++n) {
        const df::CourseHole& hole = (*course.holes)[n - 1];
        std::string problem =
            df::HolePortals::Of(df::HoleLayout::From(hole, static_cast<int>(n))).Problem();
        if (!problem.empty()) {
            std::printf("%s: hole %zu: %s\n", path.string().c_str(), n, problem.c_str());
            portalsPaired = false;
        }
    }
    if (!portalsPaired) {
        return false;
    }
    std::printf("%s: ok: \"%s\", %zu holes, %zu tiles\n", path.string().c_str(),
                df::TextCut::Escaped(*course.courseName).c_str(), holes, TileCount(course));
    return true;
}

// A file its owner marked read-only, judged by its mode bits (root may write anything).
bool ReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;  // nothing there yet
    }
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

int Rewrite(const std::filesystem::path& in, const std::filesystem::path& out, bool force) {
    if (!force && ReadOnly(out)) {
        std::fprintf(stderr, "%s: read-only; not replaced (use --force to replace it)\n",
                     out.string().c_str());
        return kFailed;
    }
    df::CourseReadResult read = df::CourseReader::ReadFile(in);
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        return kFailed;
    }
    if (auto error = df::CourseWriter::WriteFile(*read.course, out)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return kFailed;
    }
    std::printf("%s: written from %s\n", out.string().c_str(), in.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string_view command = argv[1];
    if (command == "check" && argc >= 3) {
        bool allGood = true;
        for (int i = 2; i < argc; ++i) {
            allGood = Check(argv[i]) && allGood;
        }
        return allGood ? 0 : kFailed;
    }
    if (command == "rewrite" && argc == 4) {
        return Rewrite(argv[2], argv[3], false);
    }
    if (command == "rewrite" && argc == 5 && std::string_view(argv[2]) == "--force") {
        return Rewrite(argv[3], argv[4], true);
    }
    return Usage();
}
