#pragma once

#include <memory>
#include <string>

#include "platform/core/EngineCore.h"
#include "platform/engine/EngineConfig.h"
#include "platform/input/Input.h"

namespace df {

class AdsSdk;
class Audio;
class SettingsStore;
class VideoAdService;

// Everything a running game shares: the core (clock, random generator, log, resource
// folder, scenes) with the input, settings store, sound device and advert services
// composed on top of it. Runs one frame per Step.
class Engine : public EngineCore {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Input& input() { return input_; }
    SettingsStore& settings() { return *settings_; }

    // The sound device, owned by whoever opened it; null means silent.
    Audio* audio() const;
    void SetAudio(Audio* audio);

    // The simulated advertising services, in the mode the config names.
    AdsSdk& ads() { return *ads_; }
    VideoAdService& videoAds() { return *videoAds_; }
    // A full-screen advert went up: play takes no input until it is gone.
    void BlockInputForAdvert() {
        input_.SetBlocked(true);
        adsBlocking_ = true;
    }

    // One fixed-step frame: physics, input, creation steps, updates, timed
    // sequences and delayed calls, end-of-frame destruction and scene switch.
    void Step();

  private:
    void StepAds();
    void ClaimAdvertAreas();
    // A sentence for the player from the engine itself, shown by NoticeBanner.
    void ShowNotice();

    EngineConfig config_;
    Input input_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<VideoAdService> videoAds_;
    bool adsBlocking_ = false;
    std::string notice_;
};

}  // namespace df
