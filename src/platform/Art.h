#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/DiscSkin.h"
#include "platform/Vector2.h"

namespace df {

// The game's textures, painted procedurally and uploaded once per renderer
// (cached by name). Names:
//   discs      "disc" (plain base), "cue_ball", "target_disc", "shadow" (soft round shadow)
//   holes      "pocket", "hazard_hole", "cup"
//   table      "felt", "rail", "wall"
//   course     "tile_grass", "tile_rough", "tile_sand", "tile_water", "tile_wall",
//              "tile_green", and the 24 course tiles "Course_1" .. "Course_24" (TileArt)
//   interface  "panel", "button", "button_pressed", "rounded", "circle", "soft_circle",
//              "white", "coin", "star", "lock", "flag", "chevron"
//   lines      "arrow", "dotted_sheet" (4 x 16 cells of marching dots)
// Skins come from SkinTexture(DiscSkin).
class Art {
  public:
    // Where the 9-slice interface textures keep their corners.
    static constexpr int kPanelSize = 128;
    static constexpr int kPanelMargin = 12;  // shadow space around the body
    static constexpr int kPanelRadius = 26;  // body corner radius
    static constexpr int kPanelBorder = 44;  // 9-slice border in texture pixels
    static constexpr int kRoundedSize = 64;
    static constexpr int kRoundedRadius = 24;
    static constexpr int kDiscSize = 192;

    explicit Art(SDL_Renderer* renderer);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    // Null for an unknown name.
    SDL_Texture* Texture(const std::string& name);
    SDL_Texture* SkinTexture(const DiscSkin& skin);
    // Paints every named texture now rather than on first use.
    void Preload();
    static std::vector<std::string> Names();

    // The painting itself, for tools and tests (the caller frees the surface).
    static SDL_Surface* Paint(const std::string& name);
    static SDL_Surface* PaintSkin(const DiscSkin& skin, int size = kDiscSize);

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

    // How a sprite should lay a texture out.
    struct Look {
        int slice = 0;           // 9-slice border in texture pixels; 0 stretches
        bool round = false;      // disc-shaped: casts a soft round shadow
        bool alongLong = false;  // a long picture (a rail) that turns to follow the long side
    };
    Look LookOf(SDL_Texture* texture) const;

    // The smallest prepared copy of a square texture still at least `pixels`
    // across, or the texture itself. Halved copies stand in for mipmaps (SDL
    // has none), so discs drawn small stay smooth instead of sparkling.
    SDL_Texture* Level(SDL_Texture* texture, float pixels) const;
    static Look LookOf(const std::string& name);
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Texture* Upload(const std::string& key, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> cache_;
    std::set<SDL_Texture*> opaque_;
    std::map<SDL_Texture*, Look> looks_;
    std::map<SDL_Texture*, std::vector<SDL_Texture*>> levels_;  // halves, largest first
};

}  // namespace df
