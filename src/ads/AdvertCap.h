#pragma once

namespace df {

// When a full-screen advert the player did not ask for may show: never before
// the player's first cleared section, then at most once every kGap seconds of
// play. Plain state; the ad manager feeds it time and asks it at every call point.
class AdvertCap {
  public:
    /// Seconds of play between two full-screen adverts the player did not ask for.
    static constexpr double kGap = 120.0;

    /// Play went on for `seconds` (game time: a paused game does not count).
    void Play(double seconds);
    /// The player cleared a section: from now on an advert may come.
    void SectionCleared() { cleared_ = true; }
    /// A full-screen advert came up, asked for or not: the gap starts again.
    void Shown();
    /// Whether an unasked full-screen advert may show now.
    bool Allows() const;
    /// Seconds of play since the last full-screen advert (since the start before the first).
    double sinceLast() const { return sinceLast_; }
    bool sectionCleared() const { return cleared_; }

  private:
    bool cleared_ = false;
    bool anyShown_ = false;
    double sinceLast_ = 0.0;
};

}  // namespace df
