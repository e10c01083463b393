#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace df {

// Input quoted back in a message: cut to a few dozen bytes and made printable, so a bad
// file or argument never turns one error line into megabytes or into terminal control codes.
class Excerpt {
  public:
    static constexpr std::size_t kShown = 40;

    // 'text', or 'first 40 bytes...' when longer; control bytes show as \xNN.
    static std::string Quoted(std::string_view text);
};

}  // namespace df
