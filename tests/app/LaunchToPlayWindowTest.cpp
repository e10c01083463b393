#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestEngine.h"

namespace df {
namespace {

// The game binary in a real window from a fresh store: the start-up scene, the
// main menu's Play, the level scene and one shot, all by recorded input.
TEST(LaunchToPlayWindow, FromLaunchThroughTheMenuToAShot) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    test::TempDir dir;
    auto script = dir.path() / "road.txt";
    std::ofstream(script) << "# the main menu opens at 8 s (frame 480): tap PLAY\n"
                             "560 down 270 460\n"
                             "562 up 270 460\n"
                             "# the level scene: press on the table, drag down, release\n"
                             "700 down 100 600\n"
                             "702 move 100 620\n"
                             "704 move 100 640\n"
                             "706 move 100 660\n"
                             "707 up 100 660\n";
    auto shot = dir.path() / "after.png";
    auto log = dir.path() / "log.txt";
    std::filesystem::path exe =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "discfall";
    std::string command = exe.string() + " --frames 770 --ads instant --prefs " +
                          (dir.path() / "fresh.db").string() + " --input " + script.string() +
                          " --screenshot " + shot.string() + " --at-frame 760 > " + log.string() +
                          " 2>&1";
    int status = std::system(command.c_str());
    std::stringstream lines;
    lines << std::ifstream(log).rdbuf();
    ASSERT_EQ(status, 0) << command << "\n" << lines.str();
    EXPECT_NE(lines.str().find("intertetial"), std::string::npos) << "PLAY asks for an advert";

    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto pixel = [image](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    auto felt = [](SDL_Color c) { return c.g > c.r + 40 && c.b > c.r; };
    EXPECT_TRUE(felt(pixel(270, 500))) << "the level scene's table is on screen";
    // Beside the centre dot of the cue disc's start spot: felt once the disc is shot away.
    EXPECT_TRUE(felt(pixel(278, 797))) << "the shot moved the cue disc";
    SDL_FreeSurface(image);
}

}  // namespace
}  // namespace df
