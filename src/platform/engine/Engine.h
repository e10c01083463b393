#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/HousePromo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceFolder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace df {

class AdsSdk;
class Audio;
class SettingsStore;
class VideoAdService;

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

// Everything a running game shares: clock, random generator, input, log,
// settings store, resource folder and the scene manager. Runs one frame per Step.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    SettingsStore& settings() { return *settings_; }
    ResourceFolder& resources() { return resources_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& activeScene() { return scenes_->activeScene(); }

    // The sound device, owned by whoever opened it; null means silent.
    Audio* audio() const { return audio_; }
    void SetAudio(Audio* audio) { audio_ = audio; }

    // The simulated advertising services, in the mode the config names.
    AdsSdk& ads() { return *ads_; }
    VideoAdService& videoAds() { return *videoAds_; }
    // A full-screen advert went up: play takes no input until it is gone.
    void BlockInputForAdvert() {
        input_.SetBlocked(true);
        adsBlocking_ = true;
    }

    // The play area in screen pixels (input and cameras use it).
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    // One fixed-step frame: physics, input, creation steps, updates, timed
    // sequences and delayed calls, end-of-frame destruction and scene switch.
    void Step();

    void Quit() { quitRequested_ = true; }
    // False where the host, not the game, ends the program (a browser tab).
    static constexpr bool CanQuit() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
    bool quitRequested() const {
        return quitRequested_;
    }

  private:
    void StepAds();
    void ClaimAdvertAreas();
    // A sentence for the player from the engine itself, shown by NoticeBanner.
    void ShowNotice();

    EngineConfig config_;
    Time time_;
    Random random_;
    Input input_;
    Log log_;
    std::unique_ptr<SettingsStore> settings_;
    ResourceFolder resources_;
    std::unique_ptr<SceneManager> scenes_;
    Vector2 screenSize_;
    bool quitRequested_ = false;
    Audio* audio_ = nullptr;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<VideoAdService> videoAds_;
    bool adsBlocking_ = false;
    std::string notice_;
};

}  // namespace df
