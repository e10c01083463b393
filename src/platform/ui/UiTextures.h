#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_set>

namespace df {

// Owns the textures that widgets render (text labels), so they are freed
// together before their renderer goes away, whichever of a widget and the
// renderer's fonts is destroyed first. Widgets hold a weak reference.
class UiTextures {
  public:
    UiTextures() = default;
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;
    ~UiTextures();

    // Takes ownership; returns the texture.
    SDL_Texture* Adopt(SDL_Texture* texture);
    // Frees a texture this store owns; others are ignored.
    void Destroy(SDL_Texture* texture);
    std::size_t count() const { return textures_.size(); }

  private:
    std::unordered_set<SDL_Texture*> textures_;
};

}  // namespace df
