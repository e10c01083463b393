/*
 * Checks the conversion of floats and 32-bit integers to XML text and back. One table of floats
 * with their exact texts drives both directions, and two wider sweeps cover bit patterns across
 * the float range and random short decimals. The remaining tests fix which spellings are accepted
 * and which error a refused one gives. Throughout, a refused text must leave the caller's variable
 * as it was, so the variables start from values that would give a wrong write away.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "course/CourseTestSupport.h"
#include "course/XmlNumber.h"

namespace df {
namespace {

using course_test::SameFloat;

struct FloatCase {
    float value;
    const char* text;
};

const FloatCase kFloatCases[] = {
    {15.0f, "15"},
    {-2.5f, "-2.5"},
    {0.1f, "0.1"},
    {0.3f, "0.3"},
    {1.0f / 3.0f, "0.33333334"},
    {0.0001f, "0.0001"},
    {1e-5f, "1E-05"},
    {-1.25e-7f, "-1.25E-07"},
    {1e14f, "1E+14"},
    {123456789.0f, "1.2345679E+08"},
    {1e6f, "1000000"},
    {1234567.0f, "1234567"},
    {12345678.0f, "12345678"},
    {16777216.0f, "16777216"},
    {1e7f, "1E+07"},
    {1.5e7f, "1.5E+07"},
    {-3e8f, "-3E+08"},
    {4294967296.0f, "4.2949673E+09"},
    {-60.0f, "-60"},
    {1e15f, "1E+15"},
    {1.5e15f, "1.5E+15"},
    {0.0f, "0"},
    {-0.0f, "-0"},
    {std::numeric_limits<float>::infinity(), "INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::max(), "3.4028235E+38"},
    {std::numeric_limits<float>::lowest(), "-3.4028235E+38"},
    {std::numeric_limits<float>::min(), "1.1754944E-38"},
    {std::numeric_limits<float>::denorm_min(), "1E-45"},
};

TEST(XmlNumber, FormatsFloatsInTheShortestLocaleFreeForm) {
    for (const FloatCase& c : kFloatCases) {
        XmlNumber::Buffer buffer;
        EXPECT_EQ(XmlNumber::FormatFloat(c.value, buffer), c.text);
    }
}

TEST(XmlNumber, ReadsEveryFormattedFloatBackToTheSameValue) {
    for (const FloatCase& c : kFloatCases) {
        // This value is not in the table, so a parser that reports success without storing a
        // result fails.
        float read = 12345.0f;
        ASSERT_EQ(XmlNumber::ParseFloat(c.text, read), XmlNumber::Error::None) << c.text;
        // Plain == would reject NaN, which never equals itself, and would let -0 pass for 0.
        EXPECT_TRUE(SameFloat(c.value, read)) << c.text << " read as " << read;
    }
}

// Steps through the whole 32-bit range with a stride that visits every exponent and both
// signs, so the plain-decimal padding is tried on all digit counts.
TEST(XmlNumber, FloatTextRoundTripsAcrossTheWholeRange) {
    int checked = 0;
    // The counter has 64 bits because a 32-bit one would wrap around and never end the loop. Each
    // exponent spans 8388608 patterns, so the stride lands in it about 2046 times, and as an odd
    // number it also varies the lowest bits. That makes 1047809 values in all, NaN patterns among
    // them.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 4099) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        XmlNumber::Buffer buffer;
        std::string text(XmlNumber::FormatFloat(value, buffer));
        float read = 0.0f;
        ASSERT_EQ(XmlNumber::ParseFloat(text, read), XmlNumber::Error::None) << text;
        // The hexadecimal form shows the failing float exactly, where rounded decimals could hide
        // the difference.
        ASSERT_TRUE(SameFloat(value, read)) << std::hexfloat << value << " -> " << text;
        ++checked;
    }
    EXPECT_GT(checked, 1000000);
}

// Short plain decimals take a quicker road than from_chars; it must land on the same float.
TEST(XmlNumber, ReadsDecimalsExactlyAsFromChars) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // Picked by hand for the edges: a point at either end, a signed zero, seven and eight digits,
    // and 16777216, above which a float can no longer hold each whole number.
    std::vector<std::string> texts = {"-.5",      ".5",        "5.",        "-0",
                                      "0000000",  "9999999",   "0.0000001", "-9.999999",
                                      "16777216", "1677721.5", "0.3",       "8.589973"};
    for (int i = 0; i < 200000; ++i) {
        int digits = 1 + static_cast<int>(random() % 9);
        // The result runs from -1 to digits. With 3 digits, 0 puts the point in front, 1 and 2 put
        // it inside, and 3 is never reached by the loop, so it gives no point either. A trailing
        // point comes only from the list above.
        int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        float expected = 0.0f;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars stops quietly at the first character it can't use, so the end is checked too.
        // It takes a minus but no plus, and the texts keep to that.
        ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
        float read = 0.0f;
        ASSERT_EQ(XmlNumber::ParseFloat(text, read), XmlNumber::Error::None) << text;
        ASSERT_TRUE(SameFloat(expected, read)) << text << ": " << read << " != " << expected;
    }
}

TEST(XmlNumber, AcceptsTheOtherSpellingsXmlAllows) {
    struct Case {
        const char* text;
        float value;
    };
    // Surrounding white space, a leading plus and needless zeros are read although FormatFloat
    // does not write them.
    const Case cases[] = {
        {" 1.5\n", 1.5f}, {"+2", 2.0f}, {"1e-5", 1e-5f},    {"1.5E+15", 1.5e15f},
        {".5", 0.5f},     {"3.", 3.0f}, {"+INF", INFINITY}, {"007", 7.0f},
    };
    for (const Case& c : cases) {
        float read = 0.0f;
        ASSERT_EQ(XmlNumber::ParseFloat(c.text, read), XmlNumber::Error::None) << c.text;
        EXPECT_TRUE(SameFloat(c.value, read)) << c.text;
    }
}

TEST(XmlNumber, RefusesFloatTextThatIsNotANumber) {
    struct Case {
        const char* text;
        XmlNumber::Error error;
    };
    // from_chars by itself would take "inf", "nan" and "Infinity", so the parser has to turn them
    // away; XML spells these values INF and NaN. Range is judged by the value and not by the
    // exponent alone: 0.0001e43 is 1e39, above the largest float of about 3.4e38.
    const Case cases[] = {
        {"", XmlNumber::Error::Malformed},         {"  ", XmlNumber::Error::Malformed},
        {"1,5", XmlNumber::Error::Malformed},      {"1.5f", XmlNumber::Error::Malformed},
        {"inf", XmlNumber::Error::Malformed},      {"nan", XmlNumber::Error::Malformed},
        {"Infinity", XmlNumber::Error::Malformed}, {"0x10", XmlNumber::Error::Malformed},
        {"1e", XmlNumber::Error::Malformed},       {"--1", XmlNumber::Error::Malformed},
        {"+-1", XmlNumber::Error::Malformed},      {"1 2", XmlNumber::Error::Malformed},
        {"1e39", XmlNumber::Error::OutOfRange},    {"-1e39", XmlNumber::Error::OutOfRange},
        {"1e4000", XmlNumber::Error::OutOfRange},  {"0.0001e43", XmlNumber::Error::OutOfRange},
    };
    for (const Case& c : cases) {
        float read = 42.0f;
        EXPECT_EQ(XmlNumber::ParseFloat(c.text, read), c.error) << '"' << c.text << '"';
        EXPECT_EQ(read, 42.0f) << "a refused text must not change the value: " << c.text;
    }
}

// Too small for a float is as near to zero as a float gets, with its sign.
TEST(XmlNumber, ReadsANumberTooSmallForAFloatAsZero) {
    // This is 1e-61 written without an exponent, so smallness can't be told from the exponent part
    // alone. from_chars reports too small and too large with the same error code, yet here the
    // first must succeed as zero and the second must fail.
    const std::string tiny = "0." + std::string(60, '0') + "1";
    const FloatCase cases[] = {
        {0.0f, "1e-50"},    {-0.0f, "-1e-50"},    {0.0f, "1E-4000"},
        {0.0f, "+123e-60"}, {0.0f, tiny.c_str()}, {-0.0f, "-0.0000000000001e-40"},
    };
    for (const FloatCase& c : cases) {
        float read = 42.0f;
        ASSERT_EQ(XmlNumber::ParseFloat(c.text, read), XmlNumber::Error::None) << c.text;
        EXPECT_TRUE(SameFloat(c.value, read)) << c.text << " read as " << read;
    }
}

TEST(XmlNumber, WritesAndReadsIntegersInDecimal) {
    // The lowest value has no positive counterpart in 32 bits, so reading the digits first and
    // negating afterwards would overflow.
    const std::int32_t values[] = {0,
                                   7,
                                   -7,
                                   270,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    const char* texts[] = {"0", "7", "-7", "270", "2147483647", "-2147483648"};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        XmlNumber::Buffer buffer;
        EXPECT_EQ(XmlNumber::FormatInt(values[i], buffer), texts[i]);
        std::int32_t read = 1;
        ASSERT_EQ(XmlNumber::ParseInt(texts[i], read), XmlNumber::Error::None);
        EXPECT_EQ(read, values[i]);
    }
}

TEST(XmlNumber, ReadsIntegersStrictly) {
    struct Case {
        const char* text;
        XmlNumber::Error error;
        std::int32_t value;
    };
    // The value 99 marks a variable left untouched. A whole number in float form, such as 3.0 or
    // 1e3, is still refused, and the two range cases lie exactly one past each end of the 32-bit
    // range.
    const Case cases[] = {
        {" 42\r\n", XmlNumber::Error::None, 42},
        {"+5", XmlNumber::Error::None, 5},
        {"-0", XmlNumber::Error::None, 0},
        {"", XmlNumber::Error::Malformed, 99},
        {"3.0", XmlNumber::Error::Malformed, 99},
        {"1e3", XmlNumber::Error::Malformed, 99},
        {"0x10", XmlNumber::Error::Malformed, 99},
        {"+-1", XmlNumber::Error::Malformed, 99},
        {"2147483648", XmlNumber::Error::OutOfRange, 99},
        {"-2147483649", XmlNumber::Error::OutOfRange, 99},
    };
    for (const Case& c : cases) {
        std::int32_t read = 99;
        EXPECT_EQ(XmlNumber::ParseInt(c.text, read), c.error) << '"' << c.text << '"';
        EXPECT_EQ(read, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace df
