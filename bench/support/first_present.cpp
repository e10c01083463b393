// Preloaded into the programs the cold-start benchmark launches: at the first
// SDL_RenderPresent, once the frame has gone to the display, it writes the
// monotonic clock (nanoseconds) to the descriptor DISCFALL_PRESENT_FD names.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real =
        reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool told = false;
    real(renderer);
    if (told) {
        return;
    }
    told = true;
    const char* fd = std::getenv("DISCFALL_PRESENT_FD");
    if (!fd) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::int64_t ns = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (write(std::atoi(fd), &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) {
        return;
    }
}
