// Paints the game icon at every desktop size into an icon theme folder, and
// optionally a sheet that shows each size as a desktop would and magnified:
//   make_icons DIR [SHEET.png]      writes DIR/NxN/apps/discfall.png
//   make_icons --web DIR            writes DIR/icon-192.png and DIR/icon-512.png,
//                                   the sizes a web app manifest names
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/GameIcon.h"
#include "platform/render/Screenshot.h"

namespace {

bool WriteIconFile(const std::filesystem::path& file, int size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* icon = df::GameIcon::Paint(size);
    // Saved with its alpha, so the rounded corners stay clear on any desktop.
    bool ok = icon && IMG_SavePNG(icon, file.c_str()) == 0;
    SDL_FreeSurface(icon);
    if (!ok) {
        std::fprintf(stderr, "make_icons: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    }
    return ok;
}

bool WriteIcon(const std::filesystem::path& root, int size) {
    std::string side = std::to_string(size);
    return WriteIconFile(root / (side + "x" + side) / "apps" / "discfall.png", size);
}

// One column per size: the icon at its own size on a light and a dark desktop,
// then magnified to 128 pixels so every pixel can be judged.
bool WriteSheet(const std::string& path) {
    const int cell = 140;
    const int columns = static_cast<int>(std::size(df::GameIcon::kSizes)) - 2;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * cell, 3 * cell, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        return false;
    }
    SDL_Rect light{0, 0, sheet->w, cell};
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 44, 52, 255));
    SDL_FillRect(sheet, &light, SDL_MapRGBA(sheet->format, 236, 238, 242, 255));
    for (int i = 0; i < columns; ++i) {
        int size = df::GameIcon::kSizes[i];
        SDL_Surface* icon = df::GameIcon::Paint(size);
        SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
        for (int row = 0; row < 2; ++row) {
            SDL_Rect at{i * cell + (cell - size) / 2, row * cell + (cell - size) / 2, size, size};
            SDL_BlitSurface(icon, nullptr, sheet, &at);
        }
        SDL_Rect big{i * cell + 6, 2 * cell + 6, 128, 128};
        SDL_BlitScaled(icon, nullptr, sheet, &big);
        SDL_FreeSurface(icon);
    }
    std::string error;
    bool ok = df::Screenshot::Save(sheet, path, error);
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_icons DIR [SHEET.png] | make_icons --web DIR\n");
        return 2;
    }
    if (std::string(argv[1]) == "--web") {
        if (argc != 3) {
            std::fprintf(stderr, "usage: make_icons --web DIR\n");
            return 2;
        }
        for (int size : {192, 512}) {
            std::string name = "icon-" + std::to_string(size) + ".png";
            if (!WriteIconFile(std::filesystem::path(argv[2]) / name, size)) {
                return 1;
            }
        }
        return 0;
    }
    for (int size : df::GameIcon::kSizes) {
        if (!WriteIcon(argv[1], size)) {
            return 1;
        }
    }
    if (argc == 3 && !WriteSheet(argv[2])) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
