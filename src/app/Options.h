#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace df {

// What the command line asked for.
struct Options {
    std::string scene;  // empty: the first scene of the build list
    bool headless = false;
    std::optional<std::int64_t> frames;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --size: this run's window, neither remembered nor restored
    std::optional<std::uint64_t> seed;
    std::string prefs;
    std::string coursesDir;
    std::string dataDir;               // empty: found from the executable
    std::string course;                // start the course scene on this course
    std::vector<std::string> players;  // hot-seat names for --course
    std::string inputScript;
    std::string recordScript;
    std::string screenshot;
    std::optional<std::int64_t> screenshotFrame;
    bool autoplay = false;
    bool randomInput = false;
    std::string ads = "normal";
    bool help = false;
    bool listScenes = false;
    bool version = false;
};

}  // namespace df
