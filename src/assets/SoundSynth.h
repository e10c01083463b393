#pragma once

#include "platform/audio/AudioClip.h"

namespace df {

// The game's sounds, synthesized from a few partials under envelopes so the
// repository carries no sample files.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    static AudioClip DiscClick();     // disc on disc: short, hard, bright
    static AudioClip WallKnock();     // disc on cushion: dull and low
    static AudioClip SuccessChime();  // rising three-note bell
    static AudioClip FailureTone();   // falling low buzz
    static AudioClip UiTap();         // soft button tick
    static AudioClip WaterSplash();   // a ball into water: a plop, then spray
    static AudioClip CupDrop();       // a ball into the cup: a hollow clunk and a rattle
    static AudioClip LipOut();        // a ball skimming the cup's rim: a quick bright ring
    static AudioClip BoostWhoosh();   // boost arrows: a rising rush of air
    static AudioClip SandHush();      // a ball running into sand: a soft dull hiss
    static AudioClip CoinShower();    // bright coins tumbling in: a reward paid
    static AudioClip BumperPing();    // a springy post kicking the ball back: bright, rising
    static AudioClip PortalWhoosh();  // a ball swallowed by a portal: airy, falling
    static AudioClip LevelFanfare();  // a level cleared: a brassy rising call, a held chord
};

}  // namespace df
