/*
 * Fills a table with the two SDL_image functions, looked up by name at run time on desktop Linux
 * and taken from the linked library elsewhere.
 */
#include "platform/render/ImageLibrary.h"

#include <SDL.h>

namespace df {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

template <typename F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool Open(ImageLibrary& i) {
    void* library = SDL_LoadObject(kSoname);
    return library && Find(library, "IMG_Load", i.Load) &&
           Find(library, "IMG_SavePNG_RW", i.SavePNG_RW);
}
#else
// Linked as usual (the browser build's libraries are static).
bool Open(ImageLibrary& i) {
    i = {&IMG_Load, &IMG_SavePNG_RW};
    return true;
}
#endif

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    // The static's initialiser runs once, so a failed load is remembered as null and never tried
    // again.
    static const ImageLibrary* loaded = [] {
        static ImageLibrary i;
        return Open(i) ? &i : nullptr;
    }();
    return loaded;
}

}  // namespace df
