/*
 * Builds the engine's services and runs the frame. Step fixes the order: physics, input sampling,
 * adverts, the scene phases, then the scene switch, a retry of pending settings, the notice and
 * the clock. StepAds comes after sampling because it reads the fresh input, and before the scene
 * phases because it decides whether play sees that input. The notice is a single slot: a newer
 * sentence replaces one not yet shown.
 */
#include "platform/engine/Engine.h"

#include <filesystem>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/VideoAdService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/NoticeBanner.h"

namespace df {

// The base is initialised before config is moved into config_, so it still reads the whole config;
// the body must use config_.
Engine::Engine(EngineConfig config)
    : EngineCore(this, config.seed, config.step,
                 {static_cast<float>(config.screenWidth), static_cast<float>(config.screenHeight)},
                 config.echoLog),
      config_(std::move(config)) {
    SetPhysicsWorldMaker([this] { return PhysicsWorld::Make(&log()); });
    Provide(&input_);
    std::filesystem::path prefs;
    if (!config_.memoryStore) {
        prefs = config_.prefsPath.empty() ? SettingsStore::DefaultPath() : config_.prefsPath;
    }
    settings_ = std::make_unique<SettingsStore>(prefs, &log());
    // The store may speak up while the engine is still being built: shown from the next frame.
    settings_->SetTroubleListener([this](const std::string& sentence) { notice_ = sentence; });
    if (!config_.coursesDir.empty()) {
        resources().Mount("Courses", config_.coursesDir);
    }
    if (!config_.userCoursesDir.empty()) {
        resources().MountOver("Courses", config_.userCoursesDir);
    }
    AdsMode adsMode = ParseAdsMode(config_.ads).value_or(AdsMode::Normal);
    auto blockInput = [this] { BlockInputForAdvert(); };
    ads_ = std::make_unique<AdsSdk>(*this, adsMode, config_.housePromos, blockInput);
    videoAds_ = std::make_unique<VideoAdService>(*this, adsMode, blockInput);
    Provide(ads_.get());
    Provide(videoAds_.get());
}

Engine::~Engine() {
    // The base class holds the scenes and is destroyed after this class's members, so they are
    // closed here while input, settings and adverts still exist.
    CloseScenes();
}

Audio* Engine::audio() const {
    return Find<Audio>();
}

void Engine::SetAudio(Audio* audio) {
    Provide(audio);
}

void Engine::Step() {
    // Both are read before Advance; a time scale changed during the frame reaches physics in the
    // next step.
    float dt = time().deltaTime();
    double now = time().time();
    std::vector<Scene*> loaded;
    if (scenes().hasActiveScene()) {
        Scene& active = activeScene();
        loaded.push_back(&active);
        if (active.hasPhysics()) {
            active.physics().Step(dt);
        }
    }
    loaded.push_back(&scenes().persistentScene());

    // Must precede Sample, which tests new presses against these areas.
    ClaimAdvertAreas();
    input_.Sample();
    StepAds();
    // One loop per phase: updates in the persistent scene run before late updates in the active
    // one.
    for (Scene* scene : loaded) {
        scene->RunStarts();
    }
    for (Scene* scene : loaded) {
        scene->RunUpdates();
    }
    for (Scene* scene : loaded) {
        scene->RunLateUpdates();
    }
    for (Scene* scene : loaded) {
        scene->RunSequences(now);
    }
    for (Scene* scene : loaded) {
        scene->EndOfFrame();
    }
    // The loaded list points at the old scene, so the switch waits until its last phase is done.
    scenes().ApplyPending();
    settings_->RetryPending();
    ShowNotice();
    time().Advance();
}

// Banners and rectangles take the presses on their own area, in every scene.
void Engine::ClaimAdvertAreas() {
    std::vector<Input::Area> areas;
    for (const AdRect& r : ads_->BannerAreas(screenSize())) {
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    input_.SetClaimedAreas(std::move(areas));
}

void Engine::ShowNotice() {
    if (!notice_.empty()) {
        NoticeBanner::Show(*this, notice_);
        notice_.clear();
    }
}

// Adverts advance between frames, after input sampling so their buttons see
// this frame's presses. Play stays blocked through the frame an advert closed
// in, so the press on its close button never reaches the game.
void Engine::StepAds() {
    bool wasShowing = ads_->fullScreenShowing() || videoAds_->isShowing();
    AdInput adInput = AdLayout::Read(input_);
    // Unscaled, so adverts keep running while the time scale is 0.
    float dt = time().unscaledDeltaTime();
    ads_->Update(dt, adInput);
    videoAds_->Update(dt, adInput);
    bool blocking = wasShowing || ads_->fullScreenShowing() || videoAds_->isShowing();
    if (blocking != adsBlocking_) {
        input_.SetBlocked(blocking);
        adsBlocking_ = blocking;
    }
}

}  // namespace df
