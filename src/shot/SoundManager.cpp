/*
 * The play methods choose a source and a clip and end in PlayOn, which sets the clip on the source
 * and starts it, so sounds sent to the same source share its one clip slot.
 */
#include "shot/SoundManager.h"

#include "platform/audio/AudioSource.h"

namespace df {

void SoundManager::PlayOn(AudioSource* source, const AudioClip* clip) {
    source->clip = clip;
    source->Play();
}

// With either pointer null nothing happens, and the source keeps its clip.
void SoundManager::PlayIfSet(AudioSource* source, const AudioClip* clip) {
    if (source && clip) {
        PlayOn(source, clip);
    }
}

void SoundManager::PlayWallHitSound() {
    // The source keeps the volume of the last scaled wall hit, so full loudness is set again
    // before playing.
    audioSouceHit->volume = 1.0f;
    PlayOn(audioSouceHit, wallHitSound);
}
void SoundManager::PlayWallHitSound(float volume) {
    // Clamped to 0 to 1: -0.5 plays at 0, 1.7 at 1.
    audioSouceHit->volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    PlayOn(audioSouceHit, wallHitSound);
}
void SoundManager::PlayCupSound() {
    PlayIfSet(audioSouceFS, cupSound);
}
void SoundManager::PlayLipOutSound() {
    PlayIfSet(audioSourceGround, lipOutSound);
}
void SoundManager::PlayBoostSound() {
    PlayIfSet(audioSourceGround, boostSound);
}
void SoundManager::PlaySandSound() {
    PlayIfSet(audioSourceGround, sandSound);
}
void SoundManager::PlayBallHitSound() {
    audioSouceHit->volume = 1.0f;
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
