#pragma once

namespace df {

// What the rewarded video needs of the shot budget: the extra shot for a
// watched video, declining the offer, and word that no video could be played.
class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;
    virtual void GetExtraShotWithWatchVideo() = 0;
    virtual void Skip() = 0;
    virtual void NoVideoAvailable() = 0;
};

}  // namespace df
