#pragma once

#include <SDL.h>

#include <string>

namespace df {

// Writes the current frame as a PNG, made whole in memory and then put in
// place by AtomicFile. Returns false (with the reason in `error`) when the
// pixels cannot be read or the file cannot be written.
class Screenshot {
  public:
    static bool Save(SDL_Renderer* renderer, const std::string& path, std::string& error);
    static bool Save(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace df
