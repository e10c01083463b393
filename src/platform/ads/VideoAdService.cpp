/*
 * Simulates one video at a time through a cycle of loading, ready and showing. Initialize starts
 * the first load, Show uses up the ready video, and Update counts down the load, advances the
 * playback and starts the next load when a showing ends. Failures found in Show are queued in
 * pending_ and delivered by the next Update, while the result of a finished playback is reported
 * directly from there.
 */
#include "platform/ads/VideoAdService.h"

#include "platform/ads/AdLoader.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/EngineCore.h"

namespace df {

VideoAdService::VideoAdService(EngineCore& engine, AdsMode mode, std::function<void()> blockInput)
    : engine_(engine), mode_(mode), blockInput_(std::move(blockInput)) {}

void VideoAdService::Initialize(const std::string& gameId, bool testMode) {
    ++initializeCount_;
    if (initializeCount_ > 1) {
        return;
    }
    gameId_ = gameId;
    testMode_ = testMode;
    StartLoading();
}

void VideoAdService::StartLoading() {
    if (mode_ == AdsMode::None) {
        return;  // no video ever arrives
    }
    loading_ = true;
    // Even a zero wait ends in Update, so an instant video is not ready within the call that
    // started its load.
    loadRemaining_ = mode_ == AdsMode::Instant ? 0.0f : AdLoader::kLoadSeconds;
}

void VideoAdService::Show() {
    Show(kDefaultPlacement, nullptr);
}

void VideoAdService::Show(const std::string& placementId, ResultCallback callback) {
    if (mode_ == AdsMode::None) {
        return;
    }
    // Also true while another video is on screen, so a second Show then reports Failed and leaves
    // the running one alone.
    if (!IsReady()) {
        Report(std::move(callback), ShowResult::Failed);
        return;
    }
    if (mode_ == AdsMode::Failing) {
        // The placement said it was ready, but the video will not play.
        ready_ = false;
        StartLoading();
        Report(std::move(callback), ShowResult::Failed);
        return;
    }
    // No load runs during a showing; the next one starts when Update sees this one end.
    ready_ = false;
    ++showCount_;
    // Only a showing someone waits on the result of can reward the player.
    bool rewarded = callback != nullptr;
    showing_.emplace(Showing{placementId, std::move(callback),
                             AdPlayback(AdPlayback::Kind::Video, mode_, nextPromo_++, rewarded)});
    blockInput_();
    AdOverlay::Ensure(engine_);
}

void VideoAdService::Report(ResultCallback callback, ShowResult result) {
    if (callback) {
        pending_.push_back([cb = std::move(callback), result] { cb(result); });
    }
}

void VideoAdService::Update(float dt, const AdInput& input) {
    // Results queued since the last update go out first, in order.
    std::vector<std::function<void()>> due;
    // Swapping leaves pending_ empty, so a callback that calls Show and fails again queues for the
    // next update instead of growing the list being walked.
    due.swap(pending_);
    for (auto& deliver : due) {
        deliver();
    }
    if (loading_) {
        loadRemaining_ -= dt;
        // The small tolerance absorbs rounding from repeated subtraction: a remainder of 0.0000003
        // counts as done rather than costing another frame.
        if (loadRemaining_ <= 5e-7f) {
            loading_ = false;
            ready_ = true;
        }
    }
    if (!showing_) {
        return;
    }
    auto outcome = showing_->playback.Advance(dt, input, engine_.screenSize());
    if (!outcome) {
        return;
    }
    // The callback is moved out before the reset destroys it. By the time it runs, the slot is
    // empty and the next load has begun, so it sees no video showing and none ready yet.
    ResultCallback callback = std::move(showing_->callback);
    showing_.reset();
    StartLoading();  // the next video
    if (callback) {
        callback(*outcome == AdPlayback::Outcome::Finished ? ShowResult::Finished
                                                           : ShowResult::Skipped);
    }
}

const std::string& VideoAdService::showingPlacement() const {
    // A static string gives the returned reference something lasting to point at when nothing is
    // showing.
    static const std::string none;
    return showing_ ? showing_->placement : none;
}

}  // namespace df
