#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/HousePromo.h"
#include "platform/core/Time.h"

namespace df {

// How the engine is put together for one run: seed, step, stores, folders, screen and adverts.
struct EngineConfig {
    std::uint64_t seed = 1;
    float step = Time::kDefaultStep;
    std::filesystem::path prefsPath;       // empty: the per-user store
    bool memoryStore = false;              // settings kept in memory only: nothing touches a file
    std::filesystem::path coursesDir;      // the resource folder "Courses"
    std::filesystem::path userCoursesDir;  // laid over it when set; new courses go there
    std::filesystem::path dataDir;         // game data (templates, skins)
    int screenWidth = 540;
    int screenHeight = 960;
    bool headless = false;
    bool echoLog = true;
    std::string ads = "normal";           // simulated adverts: normal, instant, failing, none
    std::vector<HousePromo> housePromos;  // what the simulated adverts promote
};

}  // namespace df
