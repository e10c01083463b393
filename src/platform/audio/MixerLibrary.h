#pragma once

#include <SDL_mixer.h>

namespace df {

// SDL_mixer's functions the device uses, found when the device first opens rather than when
// the program loads: the mixer and the codecs it brings are no part of a window's first frame.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;

    /// The functions, loaded once for the process on the first call (any thread after that);
    /// null when the library or one of them is missing (SDL_GetError says why).
    static const MixerLibrary* Get();
};

}  // namespace df
