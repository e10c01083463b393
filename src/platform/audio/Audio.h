#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace df {

class AudioClip;
class Log;
struct MixerLibrary;

// The sound device. Each sound source gets a mixer channel of its own, so one
// source cutting off its clip never touches another. Without a device (headless,
// or none opens) it stays silent: every call is safe and does nothing audible.
class Audio {
  public:
    // Opens the default device unless `enabled` is false. A device that does not
    // open is reported with one log line.
    explicit Audio(Log* log, bool enabled = true);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool open() const { return open_; }

    // The global sound switch: silences every channel while set.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }

    // A channel for one source; released channels are handed out again.
    int AcquireChannel();
    void ReleaseChannel(int channel);

    // Plays the clip on the channel from its start, cutting off what it played.
    void Play(int channel, const AudioClip& clip, float volume);
    void SetVolume(int channel, float volume);
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    // The device's playable copy of a clip (null when silent).
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // What the channel played last (null when silent or never played).
    Mix_Chunk* ChunkOn(int channel) const;

  private:
    const MixerLibrary* mixer_ = nullptr;  // set while open_
    bool open_ = false;
    bool ownsSubsystem_ = false;
    bool muted_ = false;
    int allocated_ = 0;
    int nextChannel_ = 0;
    std::vector<int> freeChannels_;
    std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace df
