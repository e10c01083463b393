#pragma once

namespace df {

// What the rewarded video needs of the shot budget: the extra shot for a
// watched video, declining the offer, word that no video could be played, and
// word that a skipped video gave nothing.
class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;
    virtual void GetExtraShotWithWatchVideo() = 0;
    virtual void Skip() = 0;
    virtual void NoVideoAvailable() = 0;
    virtual void VideoSkipped() = 0;
};

}  // namespace df
