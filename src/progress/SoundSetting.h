#pragma once

#include "platform/core/Component.h"

namespace df {

class Audio;
class Button;
class SettingsStore;
class Text;

// The sound switch: "SoundOn" in the settings store, applied to the sound
// device's global mute so every sound source falls silent at once. Applies
// the stored choice on creation and again whenever a device turns up.
class SoundSetting : public Component {
  public:
    // The switch's caption and face; either may be missing.
    Text* caption = nullptr;
    Button* face = nullptr;

    void Awake() override;
    void Update() override;

    // Bound to the switch.
    void Toggle();

    static bool IsSoundOn(const SettingsStore& store);

  private:
    void Apply();

    Audio* appliedTo_ = nullptr;
};

}  // namespace df
