/*
 * Checks the sound bank's clips by their samples, without playing them. One parameterised test
 * runs over the table of clips and looks at length, loudness and the fade at the end; a separate
 * one compares the character of two clips through a rough pitch measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/SoundBank.h"
#include "platform/audio/AudioClip.h"

namespace df {
namespace {

// The clip is reached through a function, so the sound bank is first asked for it when the test
// runs and not while the static table is being set up.
struct ClipCase {
    const char* name;
    const AudioClip& (*get)();
    float minSeconds;
    float maxSeconds;
};

int Peak(const AudioClip& clip, std::size_t from, std::size_t to) {
    int peak = 0;
    // The end is limited to the clip's size, and an empty range gives 0. Samples are widened to
    // int, where the size of -32768 still fits.
    for (std::size_t i = from; i < to && i < clip.samples().size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples()[i])));
    }
    return peak;
}

class AudioSynthTest : public ::testing::TestWithParam<ClipCase> {};

// Loud enough to hear, never clipped, and no click where the clip stops.
TEST_P(AudioSynthTest, ClipIsAudibleUnclippedAndEndsQuietly) {
    const AudioClip& clip = GetParam().get();
    ASSERT_FALSE(clip.samples().empty());
    EXPECT_GE(clip.length(), GetParam().minSeconds);
    EXPECT_LE(clip.length(), GetParam().maxSeconds);
    const std::size_t n = clip.samples().size();
    const int peak = Peak(clip, 0, n);
    EXPECT_GT(peak, 32767 * 4 / 10);
    EXPECT_LT(peak, 32767);
    // The last 20 samples must stay under a twentieth of the peak: below 1000 for a peak of 20000.
    EXPECT_LT(Peak(clip, n - 20, n), peak / 20) << "the tail should fade to silence";
}

const ClipCase kClips[] = {
    {"click", []() -> const AudioClip& { return SoundBank::Get().discClick; }, 0.03f, 0.2f},
    {"knock", []() -> const AudioClip& { return SoundBank::Get().wallKnock; }, 0.1f, 0.4f},
    {"chime", []() -> const AudioClip& { return SoundBank::Get().successChime; }, 0.6f, 2.0f},
    {"failure", []() -> const AudioClip& { return SoundBank::Get().failureTone; }, 0.4f, 1.5f},
    {"tap", []() -> const AudioClip& { return SoundBank::Get().uiTap; }, 0.02f, 0.1f},
    {"coins", []() -> const AudioClip& { return SoundBank::Get().coinShower; }, 0.4f, 1.2f},
    {"fanfare", []() -> const AudioClip& { return SoundBank::Get().levelFanfare; }, 1.0f, 2.5f},
};
INSTANTIATE_TEST_SUITE_P(Clips, AudioSynthTest, ::testing::ValuesIn(kClips),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Zero crossings per second: a rough pitch, enough to tell bright from dull.
double CrossingRate(const AudioClip& clip) {
    int crossings = 0;
    const auto& s = clip.samples();
    // At most the first 2000 samples count, which is the strike rather than the fading tail.
    const std::size_t n = std::min<std::size_t>(s.size(), 2000);
    for (std::size_t i = 1; i < n; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    }
    // Scaled by the samples really read, so short clips compare fairly: 100 crossings in 2000
    // samples at 44100 a second give 2205.
    return crossings * static_cast<double>(clip.sampleRate()) / static_cast<double>(n);
}

TEST(AudioSynthCharacter, DiscClickIsBrighterThanTheWallKnock) {
    const SoundBank& bank = SoundBank::Get();
    EXPECT_GT(CrossingRate(bank.discClick), 3.0 * CrossingRate(bank.wallKnock));
    EXPECT_NE(bank.discClick.id(), bank.wallKnock.id());
}

}  // namespace
}  // namespace df
