// Headless time from asking for the course menu to the end of its first frame, with 10, 1,000
// and 10,000 course files in the folder (links to one shipped course, so the folder costs no
// space), the median of several openings each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "scenes/BuildList.h"
#include "support/QuietEngine.h"

namespace {

constexpr int kOpenings = 7;

void Fill(const std::filesystem::path& dir, int files) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path source =
        std::filesystem::path(DISCFALL_SOURCE_DIR) / "courses" / "Meadow.xml";
    std::filesystem::copy_file(source, dir / "C00000.xml");
    for (int i = 1; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "C%05d.xml", i);
        std::filesystem::create_hard_link(dir / "C00000.xml", dir / name);
    }
}

// Milliseconds to the menu's first frame, the median of kOpenings.
double OpenMillis(const std::filesystem::path& root, int files) {
    std::filesystem::path dir = root / ("courses-" + std::to_string(files));
    Fill(dir, files);
    df::EngineConfig config = bench::QuietConfig();
    config.coursesDir = dir;
    config.dataDir = std::filesystem::path(DISCFALL_SOURCE_DIR) / "data";
    df::Engine engine(config);
    df::RegisterScenes(engine.scenes());
    std::vector<double> times;
    for (int i = 0; i <= kOpenings; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine.scenes().LoadScene("Menu");
        engine.scenes().ApplyPending();
        engine.Step();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (i > 0) {  // the first opening also makes the art and sounds of the whole game
            times.push_back(ms);
        }
    }
    std::sort(times.begin(), times.end());
    std::filesystem::remove_all(dir);
    return times[times.size() / 2];
}

}  // namespace

int main() {
    auto root = std::filesystem::temp_directory_path() / "discfall-bench-menu";
    double ten = OpenMillis(root, 10);
    double thousand = OpenMillis(root, 1000);
    double tenThousand = OpenMillis(root, 10000);
    std::filesystem::remove_all(root);
    std::printf("course_menu: opening to the first frame, median of %d\n", kOpenings);
    std::printf("  10 files        %.2f ms\n", ten);
    std::printf("  1,000 files     %.2f ms\n", thousand);
    std::printf("  10,000 files    %.2f ms\n", tenThousand);
    double ratio = thousand / ten;
    std::printf("verdict: thousand_to_ten %.3f goal <=2 %s\n", ratio,
                ratio <= 2.0 ? "met" : "missed");
    std::printf("verdict: ten_thousand_ms %.3f goal <=100 %s\n", tenThousand,
                tenThousand <= 100.0 ? "met" : "missed");
    return 0;
}
