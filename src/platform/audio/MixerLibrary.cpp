/*
 * Fills one process-wide table of SDL_mixer functions. On desktop Linux builds the entries are
 * looked up by name in the shared library on the first Get; other builds take the addresses the
 * linker supplied. Get hands out a complete table or null, so callers test one pointer.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

namespace df {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool Load(MixerLibrary& m) {
    // The chain stops at the first symbol that is not found, which can leave the table partly
    // filled; Get then returns null instead of the table.
    void* library = SDL_LoadObject(kSoname);
    // Kept for the process: the device's thread may still run its code at exit.
    return library && Find(library, "Mix_OpenAudio", m.OpenAudio) &&
           Find(library, "Mix_CloseAudio", m.CloseAudio) &&
           Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
           Find(library, "Mix_MasterVolume", m.MasterVolume) &&
           Find(library, "Mix_HaltChannel", m.HaltChannel) &&
           Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
           Find(library, "Mix_FreeChunk", m.FreeChunk) &&
           Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
           Find(library, "Mix_Volume", m.Volume) && Find(library, "Mix_Playing", m.Playing) &&
           Find(library, "Mix_GetChunk", m.GetChunk);
}
#else
// Linked as usual (the browser build's libraries are static).
bool Load(MixerLibrary& m) {
    m = {&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_MasterVolume,
         &Mix_HaltChannel, &Mix_LoadWAV_RW, &Mix_FreeChunk,        &Mix_PlayChannelTimed,
         &Mix_Volume,      &Mix_Playing,    &Mix_GetChunk};
    return true;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // C++ runs this initialiser once even when threads race here. A failure is kept as well: later
    // calls return the same null without another attempt.
    static const MixerLibrary* loaded = [] {
        static MixerLibrary m;
        return Load(m) ? &m : nullptr;
    }();
    return loaded;
}

}  // namespace df
