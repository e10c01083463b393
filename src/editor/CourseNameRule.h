#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace df {

// What a typed course name must be before it becomes a file name in the course folder: a name
// that stays inside the folder and that every common file system can store.
class CourseNameRule {
  public:
    static constexpr std::size_t kMaxCharacters = 40;

    struct Verdict {
        std::string name;     // the typed name without spaces at either end
        std::string refusal;  // why it cannot be used; empty when it can
        bool ok() const { return refusal.empty(); }
    };

    static Verdict Check(std::string_view typed);
};

}  // namespace df
