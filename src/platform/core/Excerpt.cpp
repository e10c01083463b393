/*
 * Turns arbitrary text into a short quoted form for messages: CutAt picks the length, then Quoted
 * escapes control bytes and marks a cut with dots.
 */
#include "platform/core/Excerpt.h"

#include <cstdio>

namespace df {

namespace {

// Where to cut at most `limit` bytes without splitting a UTF-8 sequence.
std::size_t CutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t cut = limit;
    // Steps back over continuation bytes. With limit 40 and a two-byte character at bytes 39 and
    // 40, the cut moves to 39 and drops the character whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

}  // namespace

std::string Excerpt::Quoted(std::string_view text) {
    const std::size_t cut = CutAt(text, kShown);
    std::string out = "'";
    for (unsigned char c : text.substr(0, cut)) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (cut < text.size()) {
        out += "...";
    }
    return out + "'";
}

}  // namespace df
