/*
 * Keeps a set of owned textures and frees each once, on request or in the destructor.
 */
#include "platform/ui/UiTextures.h"

namespace df {

UiTextures::~UiTextures() {
    for (SDL_Texture* t : textures_) {
        SDL_DestroyTexture(t);
    }
}

SDL_Texture* UiTextures::Adopt(SDL_Texture* texture) {
    if (texture) {
        textures_.insert(texture);
    }
    return texture;
}

void UiTextures::Destroy(SDL_Texture* texture) {
    // Null or a texture already destroyed is not in the set, so nothing happens.
    if (textures_.erase(texture) > 0) {
        SDL_DestroyTexture(texture);
    }
}

}  // namespace df
