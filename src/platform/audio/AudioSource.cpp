#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/EngineCore.h"

namespace df {

Audio* AudioSource::Device() {
    Audio* audio = core().Find<Audio>();
    if (audio != channelOwner_) {
        // The device changed or went away: forget the old channel without
        // touching a device that may no longer exist.
        channelOwner_ = audio;
        channel_ = -1;
    }
    if (audio && audio->open() && channel_ < 0) {
        channel_ = audio->AcquireChannel();
    }
    return audio;
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing_ = clip;
    ++playCount_;
    startedAt_ = core().time().unscaledTime();
    if (Audio* audio = Device(); audio && audio->open()) {
        appliedVolume_ = EffectiveVolume();
        audio->Play(channel_, *clip, appliedVolume_);
    }
}

void AudioSource::Stop() {
    if (channelOwner_ && channelOwner_ == core().Find<Audio>()) {
        channelOwner_->Stop(channel_);
    }
    playing_ = nullptr;
}

bool AudioSource::isPlaying() const {
    if (!playing_) {
        return false;
    }
    Audio* audio = core().Find<Audio>();
    if (audio && audio->open() && audio == channelOwner_) {
        return audio->IsPlaying(channel_);
    }
    // Silent: the clip "plays" for its length on the unscaled clock.
    return core().time().unscaledTime() - startedAt_ < playing_->length();
}

void AudioSource::Update() {
    // Follow a mute or volume change made while a clip plays.
    if (channel_ >= 0 && channelOwner_ && channelOwner_ == core().Find<Audio>() &&
        EffectiveVolume() != appliedVolume_) {
        appliedVolume_ = EffectiveVolume();
        channelOwner_->SetVolume(channel_, appliedVolume_);
    }
}

void AudioSource::OnDestroy() {
    if (channelOwner_ && channelOwner_ == core().Find<Audio>()) {
        channelOwner_->ReleaseChannel(channel_);
    }
    channel_ = -1;
    channelOwner_ = nullptr;
}

}  // namespace df
