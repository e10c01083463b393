#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace df {

// The order in which the level mode climbs through the section templates, easiest first,
// as tools/section-check measured it with the solver (data/sections/climb.txt). A level
// draws from a short window of this order that moves on one place a level.
class SectionClimb {
  public:
    static constexpr int kCount = 100;  // templates in the climb
    static constexpr int kWindow = 8;   // templates a level draws from

    /// The template indices, easiest first: the file's permutation of 0..kCount-1, or
    /// 0..kCount-1 in order when the file is missing or is not such a permutation (then
    /// `problem` says why when given).
    static std::vector<int> Read(const std::filesystem::path& file, std::string* problem = nullptr);
    /// The same from text: whole numbers separated by blanks; '#' starts a comment.
    static std::vector<int> Parse(const std::string& text, std::string* problem = nullptr);
    /// 0..kCount-1 in order.
    static std::vector<int> Identity();
    /// The climb as the file stores it, with a header comment.
    static std::string Write(const std::vector<int>& order);

    /// The places [first, end) of the climb that level `level` draws from: a window of
    /// kWindow that starts at level 1 on the first place and moves on one place a level up
    /// to level 100; a level beyond 100 draws from the whole climb, one below 1 as level 1.
    struct Window {
        int first;
        int end;
    };
    static Window WindowFor(int level);
};

}  // namespace df
