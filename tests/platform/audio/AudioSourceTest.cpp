/*
 * Plays generated tones through audio sources and checks what the sources report against what
 * SDL_mixer holds on its channels. The fixture makes two sources in one scene but opens no device,
 * so a test chooses between a working device, a closed one and none. OpenDevice creates the audio
 * object and hands it to the engine, and TearDown takes it away again. Without an open device the
 * sources must still count plays and behave as if sound were running.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

// SDL connects to the session bus when a subsystem starts (with a display
// set) and never lets libdbus free its own bookkeeping; that is not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name, so it needs C linkage. Each line is a pattern,
    // and leaks whose stack passes through the named library are not reported.
    return "leak:libdbus-1.so\n";
}

namespace df {
namespace {

// A plain tone long enough to still be playing while the test looks.
AudioClip Tone(float frequency, float seconds = 3.0f) {
    const int rate = 44100;
    // The number of samples follows from the length: three seconds give 132,300 and a tenth of a
    // second gives 4,410.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sine wave, with 6.283185307 as two pi. The peak of 8000 stays well inside the 16-bit
        // range of 32,767, so the conversion cannot overflow.
        samples[i] = static_cast<std::int16_t>(
            8000.0 * std::sin(6.283185307 * frequency * static_cast<double>(i) / rate));
    }
    return AudioClip("tone", rate, std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Runs before any Audio object is made, which matters because SDL reads the driver's name when
    // the audio device is opened.
    void SetUp() override {
        // Never the machine's real sound card.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        t.Load("Sound", [this](Scene& s) {
            hit = s.CreateObject("Hit")->AddComponent<AudioSource>();
            outcome = s.CreateObject("Outcome")->AddComponent<AudioSource>();
        });
    }

    // Kept out of SetUp so that tests can also run with no audio at all. The fixture owns the
    // object and the engine is given only a raw pointer.
    void OpenDevice() {
        audio = std::make_unique<Audio>(&t.engine().log());
        t.engine().SetAudio(audio.get());
    }

    // Detaches the device while everything is still alive. Afterwards the members go in reverse
    // order: the clips, then the engine, then the audio object.
    void TearDown() override { t.engine().SetAudio(nullptr); }

    std::unique_ptr<Audio> audio;  // outlives nothing it must: sources fall back to silence
    test::TestEngine t;
    AudioSource* hit = nullptr;
    AudioSource* outcome = nullptr;
    AudioClip wall = Tone(150.0f);
    AudioClip ball = Tone(2300.0f);
    AudioClip success = Tone(1046.0f);
};

TEST_F(AudioSourceTest, ASecondPlayCutsOffOnlyItsOwnSource) {
    OpenDevice();
    ASSERT_TRUE(audio->open()) << "the dummy driver should open";

    hit->clip = &wall;
    hit->Play();
    outcome->clip = &success;
    outcome->Play();
    // Changes the clip on a source that is already playing. The second Play replaces the sound on
    // this source's channel, while the other source keeps its own.
    hit->clip = &ball;
    hit->Play();

    EXPECT_EQ(hit->playingClip(), &ball);
    EXPECT_EQ(hit->playCount(), 2);
    EXPECT_EQ(outcome->playingClip(), &success);
    EXPECT_EQ(outcome->playCount(), 1);

    ASSERT_NE(hit->channel(), outcome->channel());
    // Rules out null first. Otherwise a missing chunk could equal an empty channel and the
    // comparison below would pass without any sound.
    ASSERT_NE(audio->ChunkFor(ball), nullptr);
    ASSERT_NE(audio->ChunkFor(ball), audio->ChunkFor(wall));
    EXPECT_EQ(audio->ChunkOn(hit->channel()), audio->ChunkFor(ball));
    EXPECT_EQ(audio->ChunkOn(outcome->channel()), audio->ChunkFor(success));
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_TRUE(outcome->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesOneSourceAndLeavesTheOther) {
    OpenDevice();
    ASSERT_TRUE(audio->open());
    hit->clip = &wall;
    outcome->clip = &success;
    hit->Play();
    outcome->Play();

    hit->Stop();

    EXPECT_FALSE(hit->isPlaying());
    // Asks the mixer as well as the source, so a source that only forgot its sound while the
    // channel played on would be caught.
    EXPECT_FALSE(audio->IsPlaying(hit->channel()));
    EXPECT_TRUE(outcome->isPlaying());
}

TEST_F(AudioSourceTest, SourceMuteAndGlobalMuteSilenceWithoutStopping) {
    OpenDevice();
    ASSERT_TRUE(audio->open());
    hit->clip = &wall;
    hit->mute = true;
    hit->Play();
    // A volume of -1 asks SDL_mixer for the current value without changing it. Muting a source
    // sets its channel to zero and lets the sound run on.
    EXPECT_EQ(Mix_Volume(hit->channel(), -1), 0);
    EXPECT_TRUE(hit->isPlaying());

    hit->mute = false;
    t.Step();  // a change made while playing reaches the channel
    EXPECT_EQ(Mix_Volume(hit->channel(), -1), MIX_MAX_VOLUME);

    audio->SetMuted(true);
    EXPECT_TRUE(audio->muted());
    // The global mute works on the master volume and not on the channels, so it can be lifted
    // without restoring each source's own setting.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_TRUE(hit->isPlaying());
    audio->SetMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsChannelBack) {
    OpenDevice();
    ASSERT_TRUE(audio->open());
    hit->clip = &wall;
    hit->Play();
    // Copied now, because the source is gone after the next line and can no longer be asked.
    const int channel = hit->channel();
    t.scene().DestroyImmediate(hit->gameObject());
    EXPECT_FALSE(audio->IsPlaying(channel));
    // Getting the same number again shows that the channel was released. Had it still been
    // reserved, another one would have come back.
    EXPECT_EQ(audio->AcquireChannel(), channel);
}

TEST_F(AudioSourceTest, WithoutAudioEverythingIsSilentAndSafe) {
    ASSERT_EQ(t.engine().audio(), nullptr);
    AudioClip shortClip = Tone(440.0f, 0.1f);
    hit->clip = &shortClip;
    hit->Play();
    hit->Play();
    EXPECT_EQ(hit->playCount(), 2);
    // -1 means that the source has no mixer channel. The play is still counted, and isPlaying goes
    // by the clip's length.
    EXPECT_EQ(hit->channel(), -1);
    EXPECT_TRUE(hit->isPlaying());
    t.Step(10);  // the clip "plays" for its length, a tenth of a second
    EXPECT_FALSE(hit->isPlaying());

    hit->clip = nullptr;
    hit->Play();  // no clip: nothing happens
    EXPECT_EQ(hit->playCount(), 2);
}

TEST_F(AudioSourceTest, AClosedDeviceIsSilentAndSafe) {
    // The second argument keeps the device closed, although the audio object itself exists and is
    // attached to the engine.
    audio = std::make_unique<Audio>(&t.engine().log(), false);
    t.engine().SetAudio(audio.get());
    EXPECT_FALSE(audio->open());
    hit->clip = &wall;
    hit->Play();
    EXPECT_EQ(hit->channel(), -1);
    EXPECT_EQ(audio->ChunkFor(wall), nullptr);
    EXPECT_EQ(audio->ChunkOn(0), nullptr);
    // The mute setting is remembered even though there is no device to apply it to.
    audio->SetMuted(true);
    EXPECT_TRUE(audio->muted());
}

TEST_F(AudioSourceTest, ADeviceThatWillNotOpenWritesOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Drops whatever was logged earlier, so the count at the end covers only the failed device.
    t.engine().log().Clear();
    {
        Audio broken(&t.engine().log());
        EXPECT_FALSE(broken.open());
        t.engine().SetAudio(&broken);
        hit->clip = &wall;
        hit->Play();
        // The engine must let go of the object before the block ends and destroys it.
        t.engine().SetAudio(nullptr);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One line in total: the failed opening is reported, and the Play that follows adds nothing.
    ASSERT_EQ(t.engine().log().Lines().size(), 1u);
    EXPECT_NE(t.engine().log().Lines()[0].find("silently"), std::string::npos);
}

}  // namespace
}  // namespace df
