/*
 * Renders scenes one at a time in a headless engine and gathers the pictures as cells of one
 * surface, which is then saved as an image. The caller registers a scene named "Sheet", calls
 * Start to size the surface, Draw for each cell number and Save at the end. Engine, renderer and
 * cell surface are reused for every picture, while the sheet surface lives from Start until Save,
 * the next Start or destruction.
 */
#include "support/ContactSheet.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/GameArt.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "scenes/UiKit.h"

namespace df {

// Members are initialised in the order the class declares them, so tool_ must come before store_
// and store_ before engine_. The process id keeps tools running at once from sharing a store.
ContactSheet::ContactSheet(std::string tool, int cellWidth, int cellHeight, EngineConfig config)
    : tool_(std::move(tool)),
      store_(std::filesystem::temp_directory_path() /
             ("discfall-" + tool_ + "-" + std::to_string(getpid()))),
      engine_(Headless(std::move(config), store_)),
      cell_(cellWidth, cellHeight) {
    if (cell_.ok()) {
        renderer_.emplace(cell_.renderer(), &fonts_, GameArt::Painter());
    }
}

ContactSheet::~ContactSheet() {
    Release();
    std::error_code ec;
    // The suffixes are those of SQLite's side files. Passing ec keeps a file that cannot be
    // removed from throwing out of the destructor.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(store_.string() + suffix, ec);
    }
}

EngineConfig ContactSheet::Headless(EngineConfig config, const std::filesystem::path& store) {
    config.headless = true;
    config.echoLog = false;
    config.prefsPath = store;
    return config;
}

bool ContactSheet::ok() const {
    return cell_.ok() || CannotDraw();
}

bool ContactSheet::CannotDraw() const {
    std::fprintf(stderr, "%s: cannot make the picture: %s\n", tool_.c_str(), SDL_GetError());
    return false;
}

bool ContactSheet::Start(int count, int columns) {
    Release();
    if (!ok()) {
        return false;
    }
    // No more columns than pictures, but at least one. The rows round up: 23 pictures in 10
    // columns need (23 + 9) / 10 = 3.
    columns_ = std::max(1, std::min(columns, count));
    int rows = (count + columns_ - 1) / columns_;
    sheet_ = SDL_CreateRGBSurfaceWithFormat(0, columns_ * (cell_.width() + kGap) + kGap,
                                            rows * (cell_.height() + kGap) + kGap, 32,
                                            SDL_PIXELFORMAT_RGBA32);
    if (!sheet_) {
        return CannotDraw();
    }
    SDL_FillRect(sheet_, nullptr, SDL_MapRGBA(sheet_->format, 18, 24, 28, 255));
    return true;
}

void ContactSheet::Release() {
    if (sheet_) {
        SDL_FreeSurface(sheet_);
        sheet_ = nullptr;
    }
}

bool ContactSheet::Draw(int n) {
    if (!sheet_ || !renderer_) {
        return false;
    }
    engine_.scenes().LoadScene("Sheet");
    engine_.scenes().ApplyPending();
    engine_.Step();
    renderer_->Draw(engine_);
    // Cells fill row by row: with 10 columns, n = 12 lands in column 2 of row 1, both counted from
    // 0.
    SDL_Rect at{kGap + (n % columns_) * (cell_.width() + kGap),
                kGap + (n / columns_) * (cell_.height() + kGap), cell_.width(), cell_.height()};
    return SDL_BlitSurface(cell_.surface(), nullptr, sheet_, &at) == 0;
}

bool ContactSheet::Save(const std::string& path) {
    if (!sheet_) {
        return false;
    }
    std::string error;
    bool saved = Screenshot::Save(sheet_, path, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", tool_.c_str(), error.c_str());
    }
    // The surface goes even when saving failed, so another Save needs a new Start and new drawing.
    Release();
    return saved;
}

void ContactSheet::Caption(Scene& scene, const std::string& title, const std::string& lineName,
                           const std::string& line, const CaptionLayout& layout) {
    // Drops are passed as positive numbers and negated here, while titleRise is used as it is: a
    // lineDrop of 60 becomes an offset of -60.
    GameObject* canvas = UiKit::Canvas(scene, "HUD");
    Image* bar = UiKit::Panel(scene, canvas, "TopBar", {0.5f, 1.0f}, {1040, layout.plateHeight},
                              {0, -layout.plateDrop}, Color(0.05f, 0.16f, 0.18f, 0.92f));
    Text* text = UiKit::Label(scene, bar->gameObject(), "Title", title, layout.titleSize,
                              {0.5f, 0.5f}, {1000, 130}, {0, layout.titleRise});
    text->bold = true;
    text->color = Theme::kInkLight;
    Text* sub = UiKit::Label(scene, bar->gameObject(), lineName, line, layout.lineSize,
                             {0.5f, 0.5f}, {1000, 90}, {0, -layout.lineDrop});
    sub->color = Theme::kCoin;
}

}  // namespace df
