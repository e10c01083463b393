#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df {

// A sound: mono 16-bit samples at a sample rate. Plain data; the audio device
// makes its own playable copy on first use.
class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    float length() const;  // seconds
    // Tells clips apart for the device's cache of playable copies.
    std::uint64_t id() const { return id_; }

  private:
    std::string name_;
    int sampleRate_ = 44100;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_ = 0;
};

}  // namespace df
