#pragma once

#include "platform/core/Component.h"

namespace df {

class Audio;
class AudioClip;

// A sound source: plays its clip from the start, cutting off what it played
// before. Every source has its own mixer channel, so sources never cut each
// other off. Silent (but still counting) when the engine has no audio device.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool mute = false;

    void Play();
    void Stop();
    bool isPlaying() const;

    // The clip the last Play started, and how many plays this source made.
    const AudioClip* playingClip() const { return playing_; }
    int playCount() const { return playCount_; }
    // The mixer channel, -1 before the first play or when silent.
    int channel() const { return channel_; }

    void Update() override;
    void OnDestroy() override;

  private:
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    Audio* Device();

    Audio* channelOwner_ = nullptr;
    int channel_ = -1;
    const AudioClip* playing_ = nullptr;
    int playCount_ = 0;
    double startedAt_ = 0.0;
    float appliedVolume_ = -1.0f;
};

}  // namespace df
