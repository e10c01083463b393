#pragma once

#include <optional>
#include <vector>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdsMode.h"
#include "platform/math/Vector2.h"

namespace df {

// A full-screen advert on screen: an interstitial that waits for its close
// button, or a video with a countdown, a skip button and an end card.
class AdPlayback {
  public:
    enum class Kind { Interstitial, Video };
    // Acted: the interstitial's call to action was tapped (it closes, and leads on).
    enum class Outcome { Closed, Skipped, Finished, Acted };
    static constexpr float kInterstitialSeconds = 5.0f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kEndCardSeconds = 1.5f;

    // A rewarded video pays something when it is watched to the end, and says so.
    AdPlayback(Kind kind, AdsMode mode, int promo, bool rewarded = false)
        : kind_(kind), mode_(mode), promo_(promo), rewarded_(rewarded) {}

    // One frame of taps and the back key. Returns how it ended. The back key
    // works as the close button, and only while there is one to press: it
    // never skips a video.
    std::optional<Outcome> Advance(float dt, const AdInput& input, Vector2 screen);

    Kind kind() const { return kind_; }
    int promo() const { return promo_; }
    bool rewarded() const { return rewarded_; }
    float elapsed() const { return elapsed_; }
    // A video played to its end shows its result until it closes.
    bool atEndCard() const { return kind_ == Kind::Video && elapsed_ >= kVideoSeconds; }
    // The close button is on screen: always on an interstitial, on a video's end card.
    bool closable() const { return kind_ == Kind::Interstitial || atEndCard(); }
    // Whole seconds left on the video's countdown (or the interstitial's timer).
    int secondsLeft() const;

  private:
    static bool AnyIn(const std::vector<Vector2>& taps, bool (*inside)(Vector2, Vector2),
                      Vector2 screen);

    Kind kind_;
    AdsMode mode_;
    int promo_;
    bool rewarded_;
    float elapsed_ = 0.0f;
};

}  // namespace df
