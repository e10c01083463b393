#include <SDL.h>
#include <SDL_image.h>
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

// The brightness of a screenshot's pixel, 0 to 255 a channel summed.
int Brightness(const std::filesystem::path& shot, int x, int y) {
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (!raw) {
        return -1;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    int sum = p[0] + p[1] + p[2];
    SDL_FreeSurface(image);
    return sum;
}

// A recorded author meets the old faults: "1e9" and "3.5" typed as pars are refused and the
// good par stays; a par still being typed is undone by the first Ctrl+Z and the first UNDO;
// the preview shows on the cell under the pointer and goes once the pointer leaves the grid.
TEST(EditorWindow, ARecordedAuthorMeetsNoneOfTheOldFaults) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string script =
        (std::filesystem::path(DISCFALL_SOURCE_DIR) / "tests/editor/data/author-faults.txt")
            .string();
    // Frame 160: the pointer over the empty cell (1, 5); frame 190: over the top bar.
    const int cell[] = {135, 455};
    int brightness[2] = {};
    for (int run = 0; run < 2; ++run) {
        test::TempDir dir;
        std::filesystem::path courses = dir.path() / "courses";
        std::filesystem::create_directories(courses);
        std::filesystem::path shot = dir.path() / "shot.png";
        std::string log = OutputOf(
            (bin / "discfall").string() + " --scene CourseEditor --size 540x960 --frames 200" +
            " --prefs " + (dir.path() / "fresh.db").string() + " --courses-dir " +
            courses.string() + " --input " + script + " --screenshot " + shot.string() +
            " --at-frame " + (run == 0 ? "160" : "190") + " 2>&1");
        EXPECT_NE(log.find("Saved course as Faults.xml"), std::string::npos) << log;
        CourseReadResult read = CourseReader::ReadFile(courses / "Faults.xml");
        ASSERT_TRUE(read.ok()) << read.error;
        const CourseHole& first = read.course->holes->at(0);
        EXPECT_EQ(first.par, 4) << "neither 19, 35, 6 nor 7";
        EXPECT_EQ(first.ballStartPosition, HoleGrid::CellCentre(1, {4, 8}));
        EXPECT_EQ(first.holePosition, HoleGrid::CellCentre(1, {4, 2}));
        EXPECT_EQ(first.tiles->at(HoleGrid::IndexOf({4, 8})).spriteName, "Course_1");
        EXPECT_EQ(first.tiles->at(HoleGrid::IndexOf({4, 2})).spriteName, "Course_1");
        brightness[run] = Brightness(shot, cell[0], cell[1]);
    }
    // The dark board, and over it the translucent sand of the preview.
    EXPECT_GT(brightness[0], 200) << "the preview shows under the pointer";
    EXPECT_LT(brightness[1], 150) << "no preview once the pointer left the grid";
}

}  // namespace
}  // namespace df
