/*
 * Keeps the audio device's mute in step with the stored sound choice. Toggle stores the flipped
 * choice before Apply reads it back, so mute, caption and colours all follow the one stored value.
 * Update compares device pointers and reapplies only when they differ.
 */
#include "progress/SoundSetting.h"

#include "assets/Palette.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "progress/ProgressKeys.h"

namespace df {

bool SoundSetting::IsSoundOn(const SettingsStore& store) {
    return ProgressKeys::IsSet(store, ProgressKeys::kSoundOn);
}

void SoundSetting::Awake() {
    Apply();
}

// The device may be opened after the first scene is built.
void SoundSetting::Update() {
    if (engine().audio() != appliedTo_) {
        Apply();
    }
}

void SoundSetting::Toggle() {
    SettingsStore& store = engine().settings();
    ProgressKeys::Set(store, ProgressKeys::kSoundOn, IsSoundOn(store) ? 0 : 1);
    Apply();
}

void SoundSetting::Apply() {
    bool on = IsSoundOn(engine().settings());
    // Recorded even when null, so Update does nothing more until a device appears or is replaced
    // by another.
    appliedTo_ = engine().audio();
    if (appliedTo_) {
        appliedTo_->SetMuted(!on);
    }
    if (caption) {
        caption->text = on ? "SOUND: ON" : "SOUND: OFF";
    }
    if (face) {
        face->color = on ? Theme::kSuccess : Palette::kStone;
        face->edgeColor = on ? Theme::kSuccessDark : Palette::kStoneDark;
    }
}

}  // namespace df
