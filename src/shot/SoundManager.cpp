#include "shot/SoundManager.h"

#include "platform/audio/AudioSource.h"

namespace df {

void SoundManager::PlayOn(AudioSource* source, const AudioClip* clip) {
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayWallHitSound() {
    PlayOn(audioSouceHit, wallHitSound);
}
void SoundManager::PlayBallHitSound() {
    PlayOn(audioSouceHit, BallHitSound);
}
void SoundManager::PlaySuccessSound() {
    PlayOn(audioSouceFS, SuccessSound);
}
void SoundManager::PlayFailedSound() {
    PlayOn(audioSouceFS, FailedSound);
}
void SoundManager::PlaySplashSound() {
    if (splashSound) {
        PlayOn(audioSouceFS, splashSound);
    }
}

}  // namespace df
