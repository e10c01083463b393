// Writes PNG pictures of the procedural art: every named texture and the
// first 64 disc skins on one sheet, and the demo table drawn headless.
// and a small course hole of tiles.
//   art_sheet SHEET.png [TABLE.png] [WIDTHxHEIGHT] [COURSE.png]
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/GameArt.h"
#include "assets/DiscSkin.h"
#include "assets/Palette.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Offscreen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/DemoTable.h"

namespace {

// Draws the named textures first, then the skins from a new row on, ten to a row in square cells
// of 132 pixels. Returns false if the target cannot be made or the picture cannot be saved.
bool WriteSheet(const std::string& path) {
    const int cell = 132;
    const int cols = 10;
    auto names = df::GameArt::Names();
    // Rounds the names up to whole rows and adds 7 for the 64 skins, which fill six rows of ten
    // and part of a seventh. With 23 names that is 3 + 7 = 10 rows.
    int rows = static_cast<int>((names.size() + cols - 1) / cols) + 7;
    df::Offscreen target(cols * cell, rows * cell);
    if (!target.ok()) {
        return false;
    }
    SDL_Renderer* r = target.renderer();
    // SDL textures belong to the renderer that made them. Declared after the target, the cache is
    // destroyed before it.
    df::TextureCache art(r, df::GameArt::Painter());
    SDL_SetRenderDrawColor(r, 40, 70, 74, 255);
    SDL_RenderClear(r);
    int i = 0;
    auto place = [&](SDL_Texture* t) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // Scales the longer side to 120 pixels and keeps the proportions: 256 by 128 becomes 120
        // by 60. With the offset of 6 below, a picture stays inside its cell; a shorter side
        // leaves its spare room at the right or the bottom.
        float k = 120.0f / static_cast<float>(std::max(w, h));
        SDL_FRect dst{static_cast<float>((i % cols) * cell + 6),
                      static_cast<float>((i / cols) * cell + 6), static_cast<float>(w) * k,
                      static_cast<float>(h) * k};
        df::TextureCache::Tint(t, df::Color::White());
        SDL_RenderCopyF(r, t, nullptr, &dst);
        ++i;
    };
    for (const auto& name : names) {
        place(art.Texture(name));
    }
    // Moves on to the start of the next row unless a row has just been filled: 23 becomes 30, and
    // 20 stays 20.
    i = ((i + cols - 1) / cols) * cols;
    for (int s = 0; s < 64; ++s) {
        place(art.Texture(df::DiscSkin::Catalogue(s).Key()));
    }
    std::string error;
    return df::Screenshot::Save(target.surface(), path, error);
}

// The engine keeps its screen of 540 by 960 whatever w and h are; they size only the picture it is
// drawn into.
bool WriteTable(const std::string& path, int w, int h) {
    df::EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.prefsPath = "/tmp/art_sheet_prefs.db";
    config.screenWidth = 540;
    config.screenHeight = 960;
    df::Engine engine(config);
    int index = engine.scenes().Add("Demo", df::DemoTable::Build);
    engine.scenes().LoadScene(index);
    // LoadScene only requests the scene, and ApplyPending makes the change. It has to come before
    // the first step and the drawing.
    engine.scenes().ApplyPending();
    for (int f = 0; f < 6; ++f) {
        engine.Step();
    }
    df::Offscreen target(w, h);
    df::Renderer renderer(target.renderer(), nullptr, df::GameArt::Painter());
    renderer.Draw(engine);
    std::string error;
    return df::Screenshot::Save(target.surface(), path, error);
}

// A little course hole: walls round a fairway, a bunker, a pond and a green,
// to see that the tiles meet at every quarter turn.
void BuildCourse(df::Scene& scene) {
    df::GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // The size is half the height, so the view spans 12 units, and 6.75 across on a 540 by 960
    // picture. The course is 11 high and 6 wide and fits with a margin.
    cam->AddComponent<df::Camera>()->orthographicSize = 6.0f;
    // Rows from the top; each cell is "number:quarter turns", 0 for empty.
    const char* rows[] = {
        "7:0 6:0 6:0 6:0 6:0 7:3",   "6:1 1:0 1:0 21:0 20:0 6:3", "6:1 1:0 16:0 1:0 21:2 6:3",
        "6:1 18:0 1:0 1:0 1:0 6:3",  "6:1 14:1 1:0 22:0 1:0 6:3", "6:1 1:0 1:0 1:0 13:2 6:3",
        "6:1 19:3 1:0 24:0 4:0 6:3", "6:1 1:0 1:0 1:0 17:0 6:3",  "6:1 12:0 1:0 1:0 1:0 6:3",
        "6:1 3:0 1:0 11:2 10:3 6:3", "7:1 6:2 6:2 6:2 6:2 7:2",
    };
    int r = 0;
    for (const char* row : rows) {
        int c = 0;
        for (const char* p = row; *p;) {
            int n = 0;
            int turns = 0;
            int used = 0;
            // %n stores how many characters were read and does not count towards the result, so 2
            // means a whole cell. For "21:0 20:0" it gives n = 21, turns = 0 and used = 4, and p
            // moves on to the space.
            if (std::sscanf(p, "%d:%d%n", &n, &turns, &used) != 2) {
                break;
            }
            p += used;
            while (*p == ' ') {
                ++p;
            }
            df::GameObject* tile = scene.CreateObject("Tile");
            // Centres the grid on the origin: the first cell lies at (-2.5, 5) and the last,
            // column 5 of row 10, at (2.5, -5). Tiles are one unit wide, so neighbours share an
            // edge.
            tile->transform().SetPosition(
                {-2.5f + static_cast<float>(c), 5.0f - static_cast<float>(r), 0});
            tile->transform().SetEulerAngles({0, 0, 90.0f * static_cast<float>(turns)});
            tile->AddComponent<df::SpriteRenderer>("Course_" + std::to_string(n),
                                                   df::Vector2{1.0f, 1.0f});
            ++c;
        }
        ++r;
    }
}

bool WriteCourse(const std::string& path) {
    df::EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.prefsPath = "/tmp/art_sheet_prefs.db";
    df::Engine engine(config);
    // Add returns the new scene's index, which LoadScene takes.
    engine.scenes().LoadScene(engine.scenes().Add("Course", BuildCourse));
    engine.scenes().ApplyPending();
    engine.Step();
    df::Offscreen target(540, 960);
    df::Renderer renderer(target.renderer(), nullptr, df::GameArt::Painter());
    renderer.Draw(engine);
    std::string error;
    return df::Screenshot::Save(target.surface(), path, error);
}

}  // namespace

// Arguments go by position, so a course picture needs the table path and the size before it. The
// exit status is 2 without arguments, 1 if any picture failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_sheet SHEET.png [TABLE.png] [WxH] [COURSE.png]\n");
        return 2;
    }
    bool ok = WriteSheet(argv[1]);
    if (argc > 2) {
        int w = 540;
        int h = 960;
        if (argc > 3) {
            // A number that cannot be read leaves its default in place: "720" alone gives 720 by
            // 960.
            std::sscanf(argv[3], "%dx%d", &w, &h);
        }
        // The call stands left of && so that this picture is still written when an earlier one
        // failed.
        ok = WriteTable(argv[2], w, h) && ok;
    }
    if (argc > 4) {
        ok = WriteCourse(argv[4]) && ok;
    }
    return ok ? 0 : 1;
}
