#pragma once

#include "platform/core/Component.h"

namespace df {

class AudioClip;
class AudioSource;

// Plays the sounds of play on two sources, so a contact never cuts off an outcome.
class SoundManager : public Component {
  public:
    AudioSource* audioSouceHit = nullptr;
    AudioSource* audioSouceFS = nullptr;
    const AudioClip* BallHitSound = nullptr;
    const AudioClip* wallHitSound = nullptr;
    const AudioClip* SuccessSound = nullptr;
    const AudioClip* FailedSound = nullptr;
    const AudioClip* splashSound = nullptr;

    void PlayWallHitSound();
    void PlayBallHitSound();
    void PlaySuccessSound();
    void PlayFailedSound();
    /// A ball going into water (course play); nothing when no clip is set.
    void PlaySplashSound();

  private:
    static void PlayOn(AudioSource* source, const AudioClip* clip);
};

}  // namespace df
