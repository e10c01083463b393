#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/TextMeasure.h"

namespace df {

class UiTextures;

// DejaVu Sans, regular and bold, opened at each pixel size on first use and
// kept. A missing font file is reported once (one line naming the path) and
// text in that face is then simply not drawn; a missing bold face falls back
// to the regular one drawn bold.
//
// Also owns the textures widgets render with it: destroy Fonts before the
// SDL_Renderer those textures came from.
class Fonts : public TextMeasure {
  public:
    using Complaint = std::function<void(const std::string& line)>;

    static std::filesystem::path DefaultRegular();
    static std::filesystem::path DefaultBold();

    // `complain` receives the missing-file line; by default it goes to stderr.
    explicit Fonts(std::filesystem::path regular = DefaultRegular(),
                   std::filesystem::path bold = DefaultBold(), Complaint complain = {});
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Null when the face cannot be opened. Sizes are clamped to 1..kMaxSize.
    TTF_Font* Get(bool bold, int pixelSize) const;
    // How many faces were opened (one per face and size).
    std::size_t openedCount() const { return fonts_.size(); }

    int Width(const std::string& utf8, bool bold, int pixelSize) const override;
    int LineSkip(bool bold, int pixelSize) const override;
    int Ascent(bool bold, int pixelSize) const override;

    UiTextures& textures() { return *textures_; }
    std::weak_ptr<UiTextures> texturesHandle() const { return textures_; }

    static constexpr int kMaxSize = 512;

  private:
    TTF_Font* Open(const std::filesystem::path& path, int size, bool synthesizeBold) const;
    bool Exists(const std::filesystem::path& path) const;

    std::filesystem::path regular_;
    std::filesystem::path bold_;
    Complaint complain_;
    bool ttfReady_ = false;
    // Opened on first use, also while measuring.
    mutable std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    mutable std::set<std::filesystem::path> reported_;
    std::shared_ptr<UiTextures> textures_;
};

}  // namespace df
