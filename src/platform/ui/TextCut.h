#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace df {

// Texts held to a number of characters where they enter, so nothing later lays out, draws or
// stores more than a screen can show.
class TextCut {
  public:
    /// The first `characters` UTF-8 characters of `text` (a character is a byte that does not
    /// continue one), looking no further; any caller.
    static std::string Cut(std::string_view text, std::size_t characters);
    /// The same, with "..." after it when something was cut.
    static std::string CutMarked(std::string_view text, std::size_t characters);
    /// `text` with control characters (a NUL among them) and backslashes written as "\xNN", for
    /// a name shown in a message that nothing in it may cut short; any caller.
    static std::string Escaped(std::string_view text);
};

}  // namespace df
