#include "progress/SoundSetting.h"

#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Palette.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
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
    appliedTo_ = engine().audio();
    if (appliedTo_) {
        appliedTo_->SetMuted(!on);
    }
    if (caption) {
        caption->text = on ? "SOUND: ON" : "SOUND: OFF";
    }
    if (face) {
        face->color = on ? Palette::kSuccess : Palette::kStone;
        face->edgeColor = on ? Palette::kSuccessDark : Palette::kStoneDark;
    }
}

}  // namespace df
