#pragma once

#include <SDL.h>

namespace df {

class Camera;
class Fonts;
class ShapeCache;
class TextureCache;

// What a Drawable needs to draw one frame.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;    // the main camera; null when the scene has none
    SDL_Rect viewport{};               // the play area in output pixels (letterboxed)
    float canvasScale = 1.0f;          // output pixels per canvas unit (1080x1920 reference)
    TextureCache* textures = nullptr;  // textures by name
    ShapeCache* shapes = nullptr;      // rounded interface shapes
    Fonts* fonts = nullptr;            // text rendering
};

}  // namespace df
