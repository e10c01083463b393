/*
 * Shortens UTF-8 text and makes control bytes visible, going byte by byte without decoding
 * characters.
 */
#include "platform/ui/TextCut.h"

namespace df {

std::string TextCut::Cut(std::string_view text, std::size_t characters) {
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // Stops at the start of the first character too many, so none is split: "aéb" cut to 2
        // ends before byte 3, after both bytes of "é".
        if (starts && counted++ == characters) {
            return std::string(text.substr(0, at));
        }
    }
    return std::string(text);
}

std::string TextCut::CutMarked(std::string_view text, std::size_t characters) {
    std::string cut = Cut(text, characters);
    return cut.size() < text.size() ? cut + "..." : cut;
}

std::string TextCut::Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Escaping the backslash too keeps a real newline, "\x0A", distinct from those four
        // characters in the input.
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            shown.append("\\x").push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xF]);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

}  // namespace df
