/*
 * Opens font faces on demand through SDL_ttf and answers text measurements from them. Get is the
 * single way to a face: it looks in fonts_, then checks and opens the file, and the measuring
 * methods return 0 when it gives null. Each path is complained about once, which reported_ keeps
 * track of.
 */
#include "platform/ui/Fonts.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/ui/UiTextures.h"

namespace df {

std::filesystem::path Fonts::DefaultRegular() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path Fonts::DefaultBold() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Fonts::Fonts(std::filesystem::path regular, std::filesystem::path bold, Complaint complain)
    : regular_(std::move(regular)),
      bold_(std::move(bold)),
      complain_(std::move(complain)),
      textures_(std::make_shared<UiTextures>()) {
    if (!complain_) {
        complain_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        complain_(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
    }
}

Fonts::~Fonts() {
    // Order matters: this object's hold on the textures goes first, and the faces must be closed
    // before TTF_Quit shuts the library down.
    textures_.reset();
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    if (ttfReady_) {
        TTF_Quit();
    }
}

bool Fonts::Exists(const std::filesystem::path& path) const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        return true;
    }
    // insert reports true only for a path not seen before, which limits the complaint to one.
    if (reported_.insert(path).second) {
        complain_("Fonts: missing font file " + path.string() + "; text in this face is not drawn");
    }
    return false;
}

TTF_Font* Fonts::Open(const std::filesystem::path& path, int size, bool synthesizeBold) const {
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        if (reported_.insert(path).second) {
            complain_("Fonts: cannot open font file " + path.string() + ": " + TTF_GetError());
        }
        return nullptr;
    }
    if (synthesizeBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    return font;
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) const {
    if (!ttfReady_) {
        return nullptr;
    }
    int size = std::clamp(pixelSize, 1, kMaxSize);
    // The key uses the clamped size, so requests for 600 and 512 pixels share one face.
    auto key = std::make_pair(bold, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (bold && Exists(bold_)) {
        font = Open(bold_, size, false);
    } else if (Exists(regular_)) {
        // Reached with bold set only when the bold file is missing; the regular face is then
        // opened with a synthetic bold style.
        font = Open(regular_, size, bold);
    }
    // A failure is not stored, so the next call tries the file again, silently if it was already
    // reported.
    if (font) {
        fonts_.emplace(key, font);
    }
    return font;
}

int Fonts::Width(const std::string& utf8, bool bold, int pixelSize) const {
    TTF_Font* font = Get(bold, pixelSize);
    int w = 0;
    int h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int Fonts::LineSkip(bool bold, int pixelSize) const {
    TTF_Font* font = Get(bold, pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

int Fonts::Ascent(bool bold, int pixelSize) const {
    TTF_Font* font = Get(bold, pixelSize);
    return font ? TTF_FontAscent(font) : 0;
}

}  // namespace df
