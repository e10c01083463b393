#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace df {

class PaintAhead;

// How a sprite should lay a texture out.
struct TextureLook {
    int slice = 0;           // 9-slice border in texture pixels; 0 stretches
    bool round = false;      // disc-shaped: casts a soft round shadow
    bool alongLong = false;  // a long picture (a rail) that turns to follow the long side
};

// What a painter makes of a texture name; a null surface means "no such texture".
struct PaintedTexture {
    SDL_Surface* surface = nullptr;  // handed over to the cache
    TextureLook look;
};

// Paints the texture of a name. The app hands the game's painter to the
// engine, which knows textures by name only.
using TexturePainter = std::function<PaintedTexture(const std::string& name)>;

// Textures painted on first use and uploaded once per renderer, cached by
// name, with the drawing helpers widgets use. The interface helpers draw the
// textures "rounded", "circle", "panel", "button" and "button_pressed", which
// the painter lays out with the geometry below.
class TextureCache {
  public:
    // Where the 9-slice interface textures keep their corners.
    static constexpr int kPanelSize = 128;
    static constexpr int kPanelMargin = 12;  // shadow space around the body
    static constexpr int kPanelRadius = 26;  // body corner radius
    static constexpr int kPanelBorder = 44;  // 9-slice border in texture pixels
    static constexpr int kRoundedSize = 64;
    static constexpr int kRoundedRadius = 24;

    explicit TextureCache(SDL_Renderer* renderer, TexturePainter painter = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for a name the painter does not know.
    SDL_Texture* Texture(const std::string& name);
    // Paints these textures now rather than on first use.
    void Preload(const std::vector<std::string>& names);
    // Takes a texture painted elsewhere (on another thread); ignored when the
    // name is already cached.
    void Adopt(const std::string& name, PaintedTexture painted);
    /// Starts painting these textures on worker threads with the cache's painter, in order;
    /// a texture asked for before its turn is painted (or waited for) then. Replaces any
    /// painting begun before. Main thread only, as every call here.
    void PaintInBackground(std::vector<std::string> names);
    /// Uploads at most `most` textures the background has finished; true once it has none
    /// left to hand over (or never started). Never waits.
    bool TakeReady(int most);
    /// Whether the texture is uploaded (or known not to exist), so drawing it paints nothing.
    bool Has(const std::string& name) const { return cache_.count(name) != 0; }

    // Drawing helpers for widgets, in output pixels.
    void DrawTexture(const std::string& name, const SDL_FRect& dst, Color tint = Color::White(),
                     double angle = 0.0);
    void NineSlice(SDL_Texture* texture, int srcBorder, const SDL_FRect& dst, float dstBorder,
                   Color tint);
    void FillRoundedRect(const SDL_FRect& rect, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    // A raised card with a soft shadow around `body`.
    void DrawPanel(const SDL_FRect& body, float radius, Color tint);
    // A rounded, shaded button face; pressed sinks it onto its lip.
    void DrawButton(const SDL_FRect& body, float radius, Color tint, bool pressed);

    // Colour and alpha modulation for one draw; channels clamp to [0, 1].
    static void Tint(SDL_Texture* texture, Color tint);
    // Whether every pixel of a texture is opaque, so it may be drawn without
    // blending (much cheaper on software renderers).
    bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
    TextureLook LookOf(SDL_Texture* texture) const;

    // The smallest prepared copy of a square texture still at least `pixels`
    // across, or the texture itself. Halved copies stand in for mipmaps (SDL
    // has none), so discs drawn small stay smooth instead of sparkling.
    SDL_Texture* Level(SDL_Texture* texture, float pixels) const;
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Texture* Upload(const std::string& key, PaintedTexture painted);

    SDL_Renderer* renderer_;
    TexturePainter painter_;
    std::map<std::string, SDL_Texture*> cache_;
    std::set<SDL_Texture*> opaque_;
    std::map<SDL_Texture*, TextureLook> looks_;
    std::map<SDL_Texture*, std::vector<SDL_Texture*>> levels_;  // halves, largest first
    std::unique_ptr<PaintAhead> ahead_;
};

}  // namespace df
