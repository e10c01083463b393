// Writes PNG pictures of the procedural art: every named texture and the
// first 64 disc skins on one sheet, and the demo table drawn headless.
//   art_sheet SHEET.png [TABLE.png] [WIDTHxHEIGHT]
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/Art.h"
#include "platform/DemoTable.h"
#include "platform/Engine.h"
#include "platform/Offscreen.h"
#include "platform/Palette.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Screenshot.h"

namespace {

bool WriteSheet(const std::string& path) {
    const int cell = 132;
    const int cols = 10;
    auto names = df::Art::Names();
    int rows = static_cast<int>((names.size() + cols - 1) / cols) + 7;
    df::Offscreen target(cols * cell, rows * cell);
    if (!target.ok()) {
        return false;
    }
    SDL_Renderer* r = target.renderer();
    df::Art art(r);
    SDL_SetRenderDrawColor(r, 40, 70, 74, 255);
    SDL_RenderClear(r);
    int i = 0;
    auto place = [&](SDL_Texture* t) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        float k = 120.0f / static_cast<float>(std::max(w, h));
        SDL_FRect dst{static_cast<float>((i % cols) * cell + 6),
                      static_cast<float>((i / cols) * cell + 6), static_cast<float>(w) * k,
                      static_cast<float>(h) * k};
        df::Art::Tint(t, df::Color::White());
        SDL_RenderCopyF(r, t, nullptr, &dst);
        ++i;
    };
    for (const auto& name : names) {
        place(art.Texture(name));
    }
    i = ((i + cols - 1) / cols) * cols;
    for (int s = 0; s < 64; ++s) {
        place(art.SkinTexture(df::DiscSkin::Catalogue(s)));
    }
    std::string error;
    return df::Screenshot::Save(target.surface(), path, error);
}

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
    engine.scenes().ApplyPending();
    for (int f = 0; f < 6; ++f) {
        engine.Step();
    }
    df::Offscreen target(w, h);
    df::Renderer renderer(target.renderer());
    renderer.Draw(engine);
    std::string error;
    return df::Screenshot::Save(target.surface(), path, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_sheet SHEET.png [TABLE.png] [WxH]\n");
        return 2;
    }
    bool ok = WriteSheet(argv[1]);
    if (argc > 2) {
        int w = 540;
        int h = 960;
        if (argc > 3) {
            std::sscanf(argv[3], "%dx%d", &w, &h);
        }
        ok = WriteTable(argv[2], w, h) && ok;
    }
    return ok ? 0 : 1;
}
