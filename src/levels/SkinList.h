#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/DiscSkin.h"

namespace df {

class Log;

struct Skin {
    int index = 0;
    std::string name;
    DiscSkin look;  // colours and pattern, as Art paints them
    // False for a slot whose line was missing or bad; it then looks like skin 0.
    bool listed = false;
};

// The disc skins of data/skins.txt, by skin number (the number the shop
// stores in "ActiveSkinIndex" and "UnlockSkins" + number).
//
// One skin a line; a line starting with '#' is a comment:
//   INDEX  PATTERN  #BASE  #ACCENT  NAME
//   0      plain    #F4F4F0  #BDBDB5  Classic White
// INDEX counts up from 0; PATTERN is a DiscSkin pattern name (plain, stripe,
// ring, dots, star, swirl, checker, half, bullseye, cross, diamond, wave);
// colours are #RRGGBB; the name is the rest of the line.
//
// Each line names its number so a bad or missing line cannot shift the
// skins after it (players own skins by number): a bad line is reported and
// its slot shows the classic skin.
class SkinList {
  public:
    static constexpr int kMaxSkins = 256;
    // 256 lines of a few dozen bytes; a bigger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    struct Error {
        int line = 0;  // 0: the file as a whole
        std::string message;
        std::string ToString(const std::string& file) const;
    };

    static std::vector<Skin> Parse(std::string_view text, std::vector<Error>& errors);
    // Replaces the list with the file's skins; false if it cannot be read.
    bool Load(const std::filesystem::path& file);
    void LoadText(std::string_view text);

    int count() const { return static_cast<int>(skins_.size()); }
    // The skin of a number; out-of-range numbers (a damaged store) get skin 0.
    const Skin& at(int index) const;
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<Error>& errors() const { return errors_; }
    void ReportTo(Log& log, const std::string& file) const;

    static bool PatternFromName(std::string_view name, DiscSkin::Pattern& pattern);
    static Skin Classic();

  private:
    std::vector<Skin> skins_{Classic()};
    std::vector<Error> errors_;
};

}  // namespace df
