#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ScreenFit.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/TextureCache.h"

namespace df {

class Camera;
class Drawable;
class EngineCore;
class Fonts;
class Scene;

// The draw pass of one frame: world drawables through the main camera in
// sorting order, then canvas widgets in hierarchy order, inside the 9:16 play
// area of the output, with dark bars around it.
class Renderer {
  public:
    // `painter` paints every texture sprites, lines, particles and widgets name.
    Renderer(SDL_Renderer* renderer, Fonts* fonts = nullptr, TexturePainter painter = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    TextureCache& textures() { return *textures_; }
    ShapeCache& shapes() { return *shapes_; }
    SDL_Renderer* sdl() const { return renderer_; }
    void SetFonts(Fonts* fonts) { fonts_ = fonts; }

    // The play area's colour when the scene has no camera, and the bars' colour.
    Color background = Color::Hex(0x0B2A2E);
    Color barColor = Color::Hex(0x071417);

    // The engine's active scene with the objects kept across loads on top.
    void Draw(EngineCore& engine);
    // One scene, seen through its own main camera.
    void Draw(Scene& scene);
    void Present();
    /// Shows the whole output in the play area's colour, without drawing a scene: a window's
    /// first frame while the scene's pictures are still being made.
    void PresentBlank();

    // The play area of the last frame, in output pixels.
    const SDL_Rect& viewport() const { return viewport_; }
    const DrawContext& context() const { return context_; }

    // Where a world point lands in output pixels, and the output pixels per
    // world unit there. Not visible when there is no camera or the point lies
    // outside the camera's depth range.
    struct Projected {
        Vector2 output;
        float pixelsPerUnit = 0.0f;
        bool visible = false;
    };
    static Projected Project(const DrawContext& context, Vector3 world);

    // The named textures the next frame of the engine's scenes asks for.
    static std::vector<std::string> TexturesShown(EngineCore& engine);

  private:
    struct Entry {
        Drawable* drawable;
        int order;
        std::size_t sequence;
    };
    void Begin(const Camera* camera, Vector2 screenSize, ScreenFit fit);
    void Collect(const Scene& scene, std::vector<Entry>& world, std::vector<Entry>& canvas) const;
    void DrawLists(std::vector<Entry>& world, std::vector<Entry>& canvas);

    SDL_Renderer* renderer_;
    Fonts* fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ShapeCache> shapes_;
    SDL_Rect viewport_{};
    DrawContext context_{};
};

}  // namespace df
