#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdPlayback.h"
#include "platform/ads/AdsMode.h"
#include "platform/math/Vector2.h"

namespace df {

class EngineCore;

// The simulated video-advert service: placements of videos that are watched,
// skipped or fail. Readiness, showings and results advance in Update, which
// the engine calls between frames; a result is never reported inside Show.
// When failing, placements still turn ready but every video fails to play.
class VideoAdService {
  public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;
    static constexpr const char* kDefaultPlacement = "video";

    /// `blockInput`: called when a video goes up, so play takes no input until it is gone.
    VideoAdService(EngineCore& engine, AdsMode mode, std::function<void()> blockInput);

    // Later calls keep the first identifier and readiness; they are only counted.
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initializeCount_ > 0; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    int initializeCount() const { return initializeCount_; }

    // The default placement has a video waiting.
    bool IsReady() const { return ready_ && !showing_; }
    bool isShowing() const { return showing_.has_value(); }

    void Show();
    // A placement that cannot play reports Failed at the next update.
    void Show(const std::string& placementId, ResultCallback callback);

    void Update(float dt, const AdInput& input);

    const AdPlayback* playback() const { return showing_ ? &showing_->playback : nullptr; }
    const std::string& showingPlacement() const;
    int showCount() const { return showCount_; }

  private:
    struct Showing {
        std::string placement;
        ResultCallback callback;
        AdPlayback playback;
    };
    void StartLoading();
    void Report(ResultCallback callback, ShowResult result);

    EngineCore& engine_;
    AdsMode mode_;
    std::function<void()> blockInput_;
    std::string gameId_;
    bool testMode_ = false;
    int initializeCount_ = 0;
    bool ready_ = false;
    bool loading_ = false;
    float loadRemaining_ = 0.0f;
    int showCount_ = 0;
    int nextPromo_ = 1;
    std::optional<Showing> showing_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace df
