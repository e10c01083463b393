#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace df {

// Numbers as course files write them, independent of the locale: integers in decimal, floats in
// the shortest text that reads back to the same 32-bit value ("15", "-2.5", "0.0001", "1E-05",
// "1.5E+15", "INF", "-INF", "NaN").
class XmlNumber {
  public:
    enum class Error { None, Malformed, OutOfRange };

    // Room for the longest text either format produces.
    using Buffer = std::array<char, 32>;

    // The text of `value` in `buffer`, which must outlive the result.
    static std::string_view FormatFloat(float value, Buffer& buffer);
    static std::string_view FormatInt(std::int32_t value, Buffer& buffer);

    // Surrounding XML white space is allowed, as is a leading "+"; `out` is left untouched
    // unless the result is Error::None.
    static Error ParseFloat(std::string_view text, float& out);
    static Error ParseInt(std::string_view text, std::int32_t& out);
};

}  // namespace df
