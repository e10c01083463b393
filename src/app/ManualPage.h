#pragma once

#include <string>

namespace df {

// The manual page discfall(6), written from the same table as --help so the two
// cannot drift apart.
class ManualPage {
  public:
    /// The page in troff (man macros), ready for `man -l`; the build writes it with
    /// tools/make_manpage.
    static std::string Troff();

    /// `text` with troff's special characters escaped: backslashes, and a dot or
    /// quote that would start a line.
    static std::string Escape(const std::string& text);

    /// An option or file name set in bold with its hyphens as minus signs.
    static std::string Literal(const std::string& text);
};

}  // namespace df
