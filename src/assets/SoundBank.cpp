/*
 * Runs the synthesizers together on the first Get() and hands callers one shared, read-only bank.
 */
#include "assets/SoundBank.h"

#include "assets/SoundSynth.h"

namespace df {

const SoundBank& SoundBank::Get() {
    // Filled by position, so the calls must keep the field order; swapped clips share a type and
    // would still compile.
    static const SoundBank bank{
        SoundSynth::DiscClick(),    SoundSynth::WallKnock(),   SoundSynth::SuccessChime(),
        SoundSynth::FailureTone(),  SoundSynth::UiTap(),       SoundSynth::CoinShower(),
        SoundSynth::WaterSplash(),  SoundSynth::CupDrop(),     SoundSynth::LipOut(),
        SoundSynth::BoostWhoosh(),  SoundSynth::SandHush(),    SoundSynth::BumperPing(),
        SoundSynth::PortalWhoosh(), SoundSynth::LevelFanfare()};
    return bank;
}

}  // namespace df
