/*
 * Drives the built game from outside. A shell command replays a recorded input script in the
 * course editor, and the saved file is then judged twice: by the course tool's report and by
 * reading it back through CourseReader. The settings store and the courses go under a temporary
 * directory, so no earlier run can supply the saved file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "course/CourseReader.h"
#include "course/HoleGrid.h"
#include "support/TestEngine.h"

namespace df {
namespace {

// Runs the command through the shell and returns its standard output. A nonzero exit status is
// recorded as a test failure, but the output still comes back for the caller's own checks.
std::string OutputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
    }
    return output;
}

// The game binary in a real window, started in the editor: a recorded author creates a 9-hole
// course, paints a hole, places its tee and cup, sets its par, names and saves it; the file is
// a good course file for the course tool.
TEST(EditorWindow, ARecordedAuthorPaintsAndSavesACourseTheToolPasses) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    test::TempDir dir;
    std::filesystem::path courses = dir.path() / "courses";
    std::filesystem::create_directories(courses);
    // The link resolves to the running test, so the game and the course tool are looked up in the
    // test's own directory.
    std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string script =
        (std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/editor/data/paint-and-save.txt")
            .string();
    std::string log = OutputOf((bin / "discfall").string() +
                               " --scene CourseEditor --size 540x960 --frames 200 --prefs " +
                               (dir.path() / "fresh.db").string() + " --courses-dir " +
                               courses.string() + " --input " + script + " 2>&1");
    EXPECT_NE(log.find("Saved course as Window Walk.xml"), std::string::npos) << log;

    std::filesystem::path saved = courses / "Window Walk.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::string check = OutputOf((bin / "coursetool").string() + " check '" + saved.string() + "'");
    // 891 tiles over 9 holes is 99 per hole, painted or not.
    EXPECT_NE(check.find("ok: \"Window Walk\", 9 holes, 891 tiles"), std::string::npos) << check;

    CourseReadResult read = CourseReader::ReadFile(saved);
    ASSERT_TRUE(read.ok()) << read.error;
    const CourseHole& first = read.course->holes->at(0);
    EXPECT_EQ(first.par, 3);
    EXPECT_EQ(first.ballStartPosition, HoleGrid::CellCentre(1, {4, 8}));
    EXPECT_EQ(first.holePosition, HoleGrid::CellCentre(1, {4, 2}));
    const Tile& corner = first.tiles->at(HoleGrid::IndexOf({4, 1}));
    EXPECT_EQ(corner.spriteName, "Course_7");
    EXPECT_EQ(corner.rotation, 270);
    int painted = 0;
    for (const Tile& tile : *first.tiles) {
        // An unpainted cell keeps its tile with an empty sprite name.
        painted += tile.spriteName->empty() ? 0 : 1;
    }
    EXPECT_EQ(painted, 10);
}

}  // namespace
}  // namespace df
