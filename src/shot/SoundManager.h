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
    // Course play's own: the cup, its rim, the boost arrows, sand. Unset ones play nothing.
    AudioSource* audioSourceGround = nullptr;
    const AudioClip* cupSound = nullptr;
    const AudioClip* lipOutSound = nullptr;
    const AudioClip* boostSound = nullptr;
    const AudioClip* sandSound = nullptr;

    void PlayWallHitSound();
    /// A wall hit at a loudness of 0 to 1 (the course scales it by the impact's speed).
    void PlayWallHitSound(float volume);
    void PlayBallHitSound();
    void PlaySuccessSound();
    void PlayFailedSound();
    /// A ball going into water (course play); nothing when no clip is set.
    void PlaySplashSound();
    void PlayCupSound();
    void PlayLipOutSound();
    void PlayBoostSound();
    void PlaySandSound();

  private:
    static void PlayOn(AudioSource* source, const AudioClip* clip);
    static void PlayIfSet(AudioSource* source, const AudioClip* clip);
};

}  // namespace df
