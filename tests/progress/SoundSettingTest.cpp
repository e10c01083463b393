/*
 * Checks that the sound switch, its stored key and the global mute agree, across scene changes and
 * when the audio device arrives late. The tests call Boot and load scenes themselves instead of
 * using Launch, because the store or the device has to be set between the two steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/MainMenuManager.h"
#include "progress/MenuFixture.h"
#include "progress/SoundSetting.h"

namespace df {
namespace {

// A silent device still keeps the global mute, which every source follows.
class SoundSwitchTest : public test::MenuFixture {
  protected:
    // The fixture owns the audio object and the engine gets a bare pointer, so it is detached
    // before the base class destroys the engine. The check on t covers a test that ended before
    // Boot.
    void TearDown() override {
        if (t) {
            engine().SetAudio(nullptr);
        }
        MenuFixture::TearDown();
    }
    void OpenSettings() {
        Tap(Object("Settings"));
        sound = Object("Sound", Find<MainMenuManager>()->SettingPanel);
        ASSERT_NE(sound, nullptr);
    }
    std::unique_ptr<Audio> audio = std::make_unique<Audio>(nullptr, false);
    GameObject* sound = nullptr;
};

TEST_F(SoundSwitchTest, TheSwitchIsStoredAndSetsTheGlobalMute) {
    Boot();
    engine().SetAudio(audio.get());
    LoadNow(0);
    t->Step();
    EXPECT_FALSE(audio->muted()) << "sound is on by default";
    LoadNow(1);
    t->Step();
    OpenSettings();
    // The same label is read again after each tap, so its text has to change in place.
    Text* caption = sound->GetComponentInChildren<Text>(true);
    EXPECT_EQ(caption->text, "SOUND: ON");

    Tap(sound);
    EXPECT_TRUE(audio->muted());
    EXPECT_EQ(store().GetInt("SoundOn", -1), 0);
    EXPECT_EQ(caption->text, "SOUND: OFF");

    Tap(sound);
    EXPECT_FALSE(audio->muted());
    EXPECT_EQ(store().GetInt("SoundOn", -1), 1);
    EXPECT_EQ(caption->text, "SOUND: ON");
}

TEST_F(SoundSwitchTest, AStoredOffSilencesTheGameFromLaunch) {
    Boot();
    // Stored before the first scene loads, so the setting is there from the first frame.
    store().SetInt("SoundOn", 0);
    LoadNow(0);
    t->Step();
    // The device is opened after the first scene is built.
    engine().SetAudio(audio.get());
    // The mute has to reach a device that was attached after the scene had already run a frame.
    t->Step();
    EXPECT_TRUE(audio->muted());
    LoadNow(2);  // the play scene keeps it
    t->Step(2);
    EXPECT_TRUE(audio->muted());
}

TEST_F(SoundSwitchTest, OnlyAStoredOneIsOn) {
    Boot();
    // Any value other than 1 should read as off; 2 stands for a damaged or edited entry.
    store().SetInt("SoundOn", 2);
    engine().SetAudio(audio.get());
    LoadNow(0);
    t->Step();
    EXPECT_TRUE(audio->muted());
}

}  // namespace
}  // namespace df
