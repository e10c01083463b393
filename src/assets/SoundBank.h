#pragma once

#include "platform/audio/AudioClip.h"

namespace df {

// The synthesized clips, made once for the whole process on first use.
struct SoundBank {
    AudioClip discClick;
    AudioClip wallKnock;
    AudioClip successChime;
    AudioClip failureTone;
    AudioClip uiTap;
    AudioClip coinShower;
    AudioClip waterSplash;
    AudioClip cupDrop;
    AudioClip lipOut;
    AudioClip boostWhoosh;
    AudioClip sandHush;
    AudioClip bumperPing;
    AudioClip portalWhoosh;
    AudioClip levelFanfare;

    static const SoundBank& Get();
};

}  // namespace df
