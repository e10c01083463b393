#pragma once

namespace df {

// What the rewarded video needs of the shot budget: the extra shot for a
// watched video, and declining the offer when the video failed.
class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;
    virtual void GetExtraShotWithWatchVideo() = 0;
    virtual void Skip() = 0;
};

}  // namespace df
