/*
 * Turns typed text into a trimmed name and a reason for refusal, which stays empty when the name
 * passes. Check trims first and then runs its tests as one chain, so only the first failure is
 * reported. Later tests lean on earlier ones: the length limit needs a character count, and
 * looking at the first and last character needs a name that is not empty.
 */
#include "editor/CourseNameRule.h"

#include <optional>

namespace df {

namespace {

constexpr std::string_view kSpaces = " \t\r\n\v\f";
constexpr std::string_view kForbidden = ":*?\"<>|";

// For "  ab " first is 2 and last is 3, so two characters are kept. The result is a view into the
// caller's text, empty when there is nothing but spaces.
std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

// Counts characters; nothing when the bytes are not well-formed UTF-8.
std::optional<std::size_t> CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A continuation byte in this place gives 0 and ends the count.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

// C0 controls, DEL, and the C1 controls U+0080..U+009F (bytes C2 80..C2 9F).
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
        // In well-formed UTF-8 the byte 0xC2 occurs only as a lead byte, so this pair is one whole
        // character.
        if (c == 0xC2 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

CourseNameRule::Verdict CourseNameRule::Check(std::string_view typed) {
    Verdict verdict;
    std::string_view name = Trim(typed);
    verdict.name = std::string(name);
    std::optional<std::size_t> characters = CountCharacters(name);
    if (name.empty()) {
        verdict.refusal = "the course needs a name";
    } else if (!characters) {
        verdict.refusal = "the name is not readable text";
    } else if (*characters > kMaxCharacters) {
        verdict.refusal = "the name has " + std::to_string(*characters) + " characters; at most " +
                          std::to_string(kMaxCharacters);
    } else if (name.find_first_of("/\\") != std::string_view::npos) {
        verdict.refusal = "a name cannot hold / or \\";
    } else if (HasControlCharacter(name)) {
        verdict.refusal = "a name cannot hold control characters";
    } else if (name.find_first_of(kForbidden) != std::string_view::npos) {
        verdict.refusal = "a name cannot hold any of : * ? \" < > |";
    } else if (name.front() == '.') {
        // This also covers "." and "..", which name folders.
        verdict.refusal = "a name cannot begin with a dot";
    } else if (name.back() == '.') {
        verdict.refusal = "a name cannot end with a dot";
    }
    return verdict;
}

}  // namespace df
