/*
 * Steps one full-screen advert through its life, one Advance per frame until an outcome is
 * returned. The elapsed time is all that changes between frames; the end card, the close button
 * and the countdown are derived from it. Input is judged before the frame's time is added.
 */
#include "platform/ads/AdPlayback.h"

#include <cmath>

#include "platform/ads/AdLayout.h"

namespace df {

namespace {
bool InClose(Vector2 p, Vector2 screen) {
    return AdLayout::CloseButton(screen).Contains(p);
}
bool InSkip(Vector2 p, Vector2 screen) {
    return AdLayout::SkipButton(screen).Contains(p);
}
bool InAction(Vector2 p, Vector2 screen) {
    return AdLayout::InterstitialAction(screen).Contains(p);
}
}  // namespace

bool AdPlayback::AnyIn(const std::vector<Vector2>& taps, bool (*inside)(Vector2, Vector2),
                       Vector2 screen) {
    for (Vector2 p : taps) {
        if (inside(p, screen)) {
            return true;
        }
    }
    return false;
}

std::optional<AdPlayback::Outcome> AdPlayback::Advance(float dt, const AdInput& input,
                                                       Vector2 screen) {
    // Ends on the first call without looking at input, so an instant video counts as finished,
    // never skipped.
    if (mode_ == AdsMode::Instant) {
        return kind_ == Kind::Video ? Outcome::Finished : Outcome::Closed;
    }
    const std::vector<Vector2>& taps = input.taps;
    const bool closed = closable() && (input.back || AnyIn(taps, InClose, screen));
    if (kind_ == Kind::Interstitial) {
        // Close is tested first and wins when one frame holds taps on both buttons.
        if (closed) {
            return Outcome::Closed;
        }
        if (AnyIn(taps, InAction, screen)) {
            return Outcome::Acted;
        }
        elapsed_ += dt;
        if (elapsed_ >= kInterstitialSeconds) {
            return Outcome::Closed;
        }
        return std::nullopt;
    }
    // Closing the end card still reports Finished, because the video has already played through.
    if (atEndCard()) {
        if (closed) {
            return Outcome::Finished;
        }
    } else if (AnyIn(taps, InSkip, screen)) {
        return Outcome::Skipped;
    }
    elapsed_ += dt;
    if (elapsed_ >= kVideoSeconds + kEndCardSeconds) {
        return Outcome::Finished;
    }
    return std::nullopt;
}

int AdPlayback::secondsLeft() const {
    const float total = kind_ == Kind::Video ? kVideoSeconds : kInterstitialSeconds;
    // Rounds up, so 0.8 seconds left reads 1; the floor of zero holds through the end card.
    return static_cast<int>(std::ceil(std::fmax(0.0f, total - elapsed_)));
}

}  // namespace df
