// The browser build's float <charconv> stands in for the standard library's:
// checked here against the desktop library's own to_chars and from_chars.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "../../web/include/web_charconv.h"

namespace {

// Fixed text of a large double runs to 309 digits, which 512 bytes can hold. No terminator is
// written, so the string is cut at the returned end.
template <class T>
std::string Ours(T value, std::chars_format fmt) {
    char buffer[512];
    auto [end, ec] = web_charconv::ToChars(buffer, buffer + sizeof buffer, value, fmt);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buffer, end);
}

template <class T>
std::string Library(T value, std::chars_format fmt) {
    // For general the library is called without a format. That overload takes the shorter of the
    // fixed and scientific texts, and fixed on a tie: 100000 becomes 1e+05. Passing general
    // explicitly would follow other rules and give 100000.
    char buffer[512];
    auto [end, ec] = fmt == std::chars_format::general
                         ? std::to_chars(buffer, buffer + sizeof buffer, value)
                         : std::to_chars(buffer, buffer + sizeof buffer, value, fmt);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buffer, end);
}

// Finite values of every magnitude, from raw bit patterns, plus hand-picked ones.
template <class T, class Bits>
std::vector<T> Sample(std::size_t count) {
    // The picked values include both zeros, the smallest normal float, 1e-45, which as a float
    // rounds to the smallest subnormal, and 16777216, which is 2^24, where floats stop holding
    // every integer. A count below the length of this list still returns the whole list.
    std::vector<T> values = {
        T(0),     -T(0),       T(1),       T(0.1),  T(100),     T(1e20),
        T(1e-7),  T(123.5),    T(-2.5e-3), T(1e7),  T(3e38),    T(1.17549435e-38),
        T(1e-45), T(16777216), T(0.3),     T(-7.0), T(12345678)};
    // The fixed seed yields the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(21);
    while (values.size() < count) {
        // For float the cast keeps the low 32 bits of the random number. Random bits spread the
        // exponents evenly, where a uniform range of values would hardly ever give tiny ones.
        T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // Patterns for infinity and NaN are dropped and drawn again, so the loop goes on until
        // count finite values are there.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

template <class T, class Bits>
void ExpectSameText(std::size_t count) {
    for (T value : Sample<T, Bits>(count)) {
        for (auto fmt : {std::chars_format::general, std::chars_format::scientific,
                         std::chars_format::fixed}) {
            // Stops at the first difference; the bits in the message identify the value exactly,
            // without trusting the text under test.
            ASSERT_EQ(Ours(value, fmt), Library(value, fmt))
                << "value bits " << std::bit_cast<Bits>(value) << " format "
                << static_cast<int>(fmt);
        }
    }
}

TEST(WebCharconv, ToCharsWritesTheShortestTextLikeTheLibrary) {
    ExpectSameText<float, std::uint32_t>(4000);
    ExpectSameText<double, std::uint64_t>(2000);
}

TEST(WebCharconv, ToCharsRefusesABufferTooSmall) {
    char buffer[4];
    // "0.125" needs five characters and the buffer has four. On failure the returned pointer must
    // be the buffer's end, as with std::to_chars.
    auto [end, ec] =
        web_charconv::ToChars(buffer, buffer + sizeof buffer, 0.125f, std::chars_format::general);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, buffer + sizeof buffer);
}

TEST(WebCharconv, FromCharsTakesTheSameTextAsTheLibrary) {
    struct Case {
        const char* text;
        std::chars_format fmt;
    };
    const auto general = std::chars_format::general;
    const auto fixed = std::chars_format::fixed;
    const auto scientific = std::chars_format::scientific;
    // No results are listed, since the library's answer is the expected one. The inputs aim at its
    // corners: a leading plus or space is refused, "1e" stops after the 1, "0x10" reads as 0, and
    // fixed leaves the "e5" of "1e5" unread.
    const Case cases[] = {
        {"1.5", general},
        {"-0.25", general},
        {"+1", general},
        {" 1", general},
        {"", general},
        {"-", general},
        {".", general},
        {".5", general},
        {"5.", general},
        {"1e5", general},
        {"1e", general},
        {"1e+", general},
        {"1E-3x", general},
        {"1e5", fixed},
        {"12.75", fixed},
        {"1e5", scientific},
        {"1.5", scientific},
        {"inf", general},
        {"-Infinity", general},
        {"nan", general},
        {"nan(123)", general},
        {"nanx", general},
        {"0x10", general},
        {"1e40", general},
        {"1e-50", general},
        {"3.4028235e38", general},
        {"0.1f", general},
        {"00012.5", fixed},
        {"1.17549435e-38", general},
        {"123456789012345678901234567890", general},
    };
    for (const Case& c : cases) {
        const char* first = c.text;
        const char* last = c.text + std::char_traits<char>::length(c.text);
        // Both start from the same odd value, so a failed parse that should leave its output
        // alone, as for "" or "1e40", is compared too.
        float ours = 42.0f;
        float library = 42.0f;
        auto a = web_charconv::FromChars(first, last, ours, c.fmt);
        auto b = std::from_chars(first, last, library, c.fmt);
        SCOPED_TRACE(std::string("\"") + c.text + "\" format " +
                     std::to_string(static_cast<int>(c.fmt)));
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - first, b.ptr - first);
        // NaN never equals itself and its bits may differ between the two, so being NaN is enough.
        // Other values are compared by bits, which also tells -0 from 0.
        if (std::isnan(library)) {
            EXPECT_TRUE(std::isnan(ours));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(ours), std::bit_cast<std::uint32_t>(library));
        }
    }
}

TEST(WebCharconv, TextWrittenReadsBackToTheSameFloat) {
    for (float value : Sample<float, std::uint32_t>(4000)) {
        std::string text = Ours(value, std::chars_format::general);
        float back = 0.0f;
        auto [end, ec] = web_charconv::FromChars(text.data(), text.data() + text.size(), back,
                                                 std::chars_format::general);
        // The whole text must be consumed: a parse that stopped early could otherwise pass
        // unnoticed when the rest happened not to matter.
        ASSERT_EQ(ec, std::errc{}) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

}  // namespace
