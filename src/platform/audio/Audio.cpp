/*
 * Plays clips through the mixer library, loaded at run time, on numbered channels that callers
 * acquire and release. The constructor brings up the SDL audio subsystem, the library and the
 * device in that order, and open_ is set once all three succeed; the methods that reach the mixer
 * test it first. Play turns a clip into a mixer chunk through ChunkFor, which caches it by clip id
 * until the destructor frees it. Channel numbers are handed out even when no device is open.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Log.h"

namespace df {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// Maps 0 to 1 onto the mixer's integer scale, whose maximum is 128: 0.5 becomes 64, and 1.7 is
// clamped to 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Appends the lowest bytes first, as WAV requires: 44100 (0xAC44) in four bytes becomes 44 AC 00
// 00.
void PutLe(std::vector<Uint8>& out, Uint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<Uint8>((value >> (8 * i)) & 0xFF));
    }
}

// A WAV image of the clip, so the mixer converts it to the device's format.
std::vector<Uint8> WavImage(const AudioClip& clip) {
    const auto& samples = clip.samples();
    const Uint32 dataBytes = static_cast<Uint32>(samples.size() * 2);
    const Uint32 rate = static_cast<Uint32>(clip.sampleRate());
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes. A clip of
    // 100 samples has 200 data bytes, a size field of 236 and an image of 244 bytes.
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);         // block align
    PutLe(out, 16, 2);        // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) {
        PutLe(out, static_cast<Uint16>(s), 2);
    }
    return out;
}

}  // namespace

Audio::Audio(Log* log, bool enabled) {
    if (!enabled) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log) {
            log->Write(std::string("Audio: no sound device, playing silently (") + SDL_GetError() +
                       ")");
        }
        return;
    }
    // Set before the later steps so the destructor shuts the subsystem down even if the mixer
    // library is not found.
    ownsSubsystem_ = true;
    mixer_ = MixerLibrary::Get();
    if (!mixer_) {
        if (log) {
            log->Write(std::string("Audio: no mixer library, playing silently (") + SDL_GetError() +
                       ")");
        }
        return;
    }
    if (mixer_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        if (log) {
            log->Write(std::string("Audio: no sound device, playing silently (") + SDL_GetError() +
                       ")");
        }
        // Shutting the subsystem down would wait on the driver's device-watch
        // thread (up to a tenth of a second) for a device that never opened;
        // it goes with the process instead.
        ownsSubsystem_ = false;
        return;
    }
    open_ = true;
    // Keeps the count the mixer really granted, since the range checks below rely on it.
    allocated_ = mixer_->AllocateChannels(16);
    mixer_->MasterVolume(MIX_MAX_VOLUME);  // the mixer keeps it across device openings
}

Audio::~Audio() {
    if (open_) {
        // Playback stops before the chunks are freed, and they are freed before the device closes;
        // the subsystem goes last.
        mixer_->HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) {
            mixer_->FreeChunk(chunk);
        }
        mixer_->CloseAudio();
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    if (open_) {
        // Muting uses the master volume, so the volume set on each channel survives and applies
        // again on unmuting.
        mixer_->MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    }
}

int Audio::AcquireChannel() {
    if (!freeChannels_.empty()) {
        int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    int channel = nextChannel_++;
    if (open_ && channel >= allocated_) {
        // Doubling keeps reallocation rare: when channel 16 is first needed with 16 allocated, the
        // count grows to 32.
        allocated_ = mixer_->AllocateChannels(std::max(allocated_ * 2, channel + 1));
    }
    return channel;
}

void Audio::ReleaseChannel(int channel) {
    // Ignores numbers never handed out and repeated releases; a channel listed twice as free would
    // end up shared by two sources.
    if (channel < 0 || channel >= nextChannel_ ||
        std::find(freeChannels_.begin(), freeChannels_.end(), channel) != freeChannels_.end()) {
        return;
    }
    // Silences the channel before it is listed, so its next owner does not inherit a playing clip.
    Stop(channel);
    freeChannels_.push_back(channel);
}

Mix_Chunk* Audio::ChunkFor(const AudioClip& clip) {
    if (!open_ || clip.samples().empty()) {
        return nullptr;
    }
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) {
        return it->second;
    }
    std::vector<Uint8> wav = WavImage(clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The mixer decodes into memory of its own, so the WAV buffer may die with this call; the 1
    // makes it close the reader too. A failed load is not cached, so the next play tries again.
    Mix_Chunk* chunk = rw ? mixer_->LoadWAV_RW(rw, 1) : nullptr;
    if (chunk) {
        chunks_.emplace(clip.id(), chunk);
    }
    return chunk;
}

void Audio::Play(int channel, const AudioClip& clip, float volume) {
    if (!open_ || channel < 0 || channel >= allocated_) {
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return;
    }
    mixer_->HaltChannel(channel);
    // Set between halting and starting, so the new clip never sounds at the volume of the previous
    // one.
    mixer_->Volume(channel, MixVolume(volume));
    // Zero loops plays the clip once, and -1 sets no time limit.
    mixer_->PlayChannelTimed(channel, chunk, 0, -1);
}

void Audio::SetVolume(int channel, float volume) {
    if (open_ && channel >= 0 && channel < allocated_) {
        mixer_->Volume(channel, MixVolume(volume));
    }
}

void Audio::Stop(int channel) {
    // The mixer takes -1 to mean all channels, so the lower bound keeps a source without a channel
    // from stopping everyone else's sound.
    if (open_ && channel >= 0 && channel < allocated_) {
        mixer_->HaltChannel(channel);
    }
}

bool Audio::IsPlaying(int channel) const {
    return open_ && channel >= 0 && channel < allocated_ && mixer_->Playing(channel) != 0;
}

Mix_Chunk* Audio::ChunkOn(int channel) const {
    if (!open_ || channel < 0 || channel >= allocated_) {
        return nullptr;
    }
    return mixer_->GetChunk(channel);
}

}  // namespace df
