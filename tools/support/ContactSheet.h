#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Fonts.h"

namespace df {

class Scene;

// A grid of pictures saved as one PNG, as the sheet tools draw them: each picture is the
// scene registered as "Sheet" on engine(), built anew, stepped once and drawn headless.
class ContactSheet {
  public:
    // Where the caption plate sits and how large its two lines are, in canvas units.
    struct CaptionLayout {
        float plateHeight;
        float plateDrop;
        int titleSize;
        float titleRise;
        int lineSize;
        float lineDrop;
    };

    // `tool` names the program in its messages; `config` sets what the caller's scene needs
    // (such as its screen size), the rest is a headless engine on a temporary store.
    ContactSheet(std::string tool, int cellWidth, int cellHeight, EngineConfig config = {});
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    Engine& engine() { return engine_; }
    // False, with a message, when the picture to draw in cannot be made.
    bool ok() const;

    // Starts a sheet of `count` pictures, at most `columns` to a row.
    bool Start(int count, int columns);
    // Draws the "Sheet" scene as picture n (from 0) of the sheet; false before Start.
    bool Draw(int n);
    // Writes the sheet to path and lets it go; false before Start.
    bool Save(const std::string& path);

    // The plate across the top of a picture: a bold title over a line in coin colour.
    static void Caption(Scene& scene, const std::string& title, const std::string& lineName,
                        const std::string& line, const CaptionLayout& layout);

  private:
    bool CannotDraw() const;
    void Release();
    static EngineConfig Headless(EngineConfig config, const std::filesystem::path& store);

    static constexpr int kGap = 6;

    std::string tool_;
    std::filesystem::path store_;
    Engine engine_;
    Fonts fonts_;
    Offscreen cell_;
    std::optional<Renderer> renderer_;
    SDL_Surface* sheet_ = nullptr;
    int columns_ = 1;
};

}  // namespace df
