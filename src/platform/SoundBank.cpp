/*
 * Synthesizes the game's sounds on the first call to Get and returns that same bank afterwards.
 */
#include "platform/SoundBank.h"

#include "platform/SoundSynth.h"

namespace df {

const SoundBank& SoundBank::Get() {
    static const SoundBank bank{SoundSynth::DiscClick(), SoundSynth::WallKnock(),
                                SoundSynth::SuccessChime(), SoundSynth::FailureTone(),
                                SoundSynth::UiTap()};
    return bank;
}

}  // namespace df
