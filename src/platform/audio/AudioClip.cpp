/*
 * Gives each clip built from samples a fresh id, counted atomically from 1; 0 is left to
 * default-constructed clips.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

namespace df {

namespace {
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      samples_(std::move(samples)),
      id_(NextClipId()) {}

// The constructor replaces a rate of zero or less with 44100, so this never divides by zero.
float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace df
