#include "course/XmlNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace df {

namespace {

// Plain decimal from 1E-04 up; above, plain only while the whole part has no more digits than
// the shortest form has, or than a float's seven: "1000000" and "12345678", but "1E+07" and
// "4.2949673E+09", as the format's reference writer has it.
constexpr int kSmallestPlainExponent = -4;
constexpr std::size_t kFloatDigits = 7;

std::string_view Copy(std::string_view text, XmlNumber::Buffer& buffer) {
    std::memcpy(buffer.data(), text.data(), text.size());
    return {buffer.data(), text.size()};
}

// to_chars' shortest scientific form split up: "-1.25e-07" has the sign, the digits "125" and
// the exponent -7.
struct Scientific {
    bool negative = false;
    char digits[12] = {};  // a float never needs more than 9
    std::size_t count = 0;
    int exponent = 0;
    const char* e = nullptr;  // where the exponent starts in the text
};

Scientific Split(const char* text, const char* end) {
    Scientific sci;
    const char* at = text;
    if (*at == '-') {
        sci.negative = true;
        ++at;
    }
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            sci.digits[sci.count++] = *at;
        }
    }
    sci.e = at;
    bool negativeExponent = at[1] == '-';
    for (at += 2; at != end; ++at) {
        sci.exponent = sci.exponent * 10 + (*at - '0');
    }
    if (negativeExponent) {
        sci.exponent = -sci.exponent;
    }
    return sci;
}

// The same digits in plain decimal, for exponents in the plain range.
std::string_view Plain(const Scientific& sci, XmlNumber::Buffer& buffer) {
    char* out = buffer.data();
    if (sci.negative) {
        *out++ = '-';
    }
    if (sci.exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > sci.exponent; --i) {
            *out++ = '0';
        }
        std::memcpy(out, sci.digits, sci.count);
        out += sci.count;
    } else {
        std::size_t whole = static_cast<std::size_t>(sci.exponent) + 1;
        for (std::size_t i = 0; i < whole; ++i) {
            *out++ = i < sci.count ? sci.digits[i] : '0';
        }
        if (sci.count > whole) {
            *out++ = '.';
            std::memcpy(out, sci.digits + whole, sci.count - whole);
            out += sci.count - whole;
        }
    }
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Strips the white space that XML allows around a value.
std::string_view Trim(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && IsXmlSpace(*begin)) {
        ++begin;
    }
    while (end != begin && IsXmlSpace(end[-1])) {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

// A leading "+" is valid in XML numbers but not for from_chars; "+-1" stays malformed.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        return text.substr(1);
    }
    return text;
}

// Plain decimals of at most seven digits, which is nearly every number in a course file
// ("-7.5", "13.25", "0.0001"): the digits as a whole number and the power of ten are both exact
// in a float, so one division rounds exactly once and gives the correctly rounded value
// (Clinger's fast path). Anything else is left to from_chars.
bool ShortDecimal(std::string_view text, float& out) {
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    constexpr int kMaxDigits = 7;
    const char* at = text.data();
    const char* end = at + text.size();
    bool negative = at != end && *at == '-';
    if (negative) {
        ++at;
    }
    std::uint32_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; at != end; ++at) {
        if (*at >= '0' && *at <= '9') {
            if (++count > kMaxDigits) {
                return false;
            }
            digits = digits * 10 + static_cast<std::uint32_t>(*at - '0');
            decimals += point ? 1 : 0;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    float value = static_cast<float>(digits) / kPowersOfTen[decimals];
    out = negative ? -value : value;
    return true;
}

template <class T>
XmlNumber::Error FromChars(std::string_view text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return XmlNumber::Error::Malformed;
    }
    if (ec == std::errc::result_out_of_range) {
        return XmlNumber::Error::OutOfRange;
    }
    out = value;
    return XmlNumber::Error::None;
}

// Whether a decimal text that is out of a float's range lies below it (rather than above):
// the power of ten of its first significant digit is negative.
bool BelowFloatRange(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = DropPlus(text.substr(e + 1));
        bool negative = !digits.empty() && digits.front() == '-';
        for (char c : digits.substr(negative ? 1 : 0)) {
            exponent = std::min(exponent * 10 + (c - '0'), 1000000L);  // far past any float
        }
        exponent = negative ? -exponent : exponent;
    }
    std::size_t point = mantissa.find('.');
    std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    std::size_t whole = point == std::string_view::npos ? mantissa.size() : point;
    long leading =
        first < whole ? static_cast<long>(whole - first) - 1 : -static_cast<long>(first - whole);
    return leading + exponent < 0;
}

}  // namespace

std::string_view XmlNumber::FormatFloat(float value, Buffer& buffer) {
    if (std::isnan(value)) {
        return Copy("NaN", buffer);
    }
    if (std::isinf(value)) {
        return Copy(value < 0 ? "-INF" : "INF", buffer);
    }
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                              std::chars_format::scientific)
                    .ptr;
    Scientific sci = Split(buffer.data(), end);
    std::size_t wholeDigits = static_cast<std::size_t>(std::max(sci.exponent + 1, 0));
    if (sci.exponent >= kSmallestPlainExponent &&
        wholeDigits <= std::max(sci.count, kFloatDigits)) {
        return Plain(sci, buffer);
    }
    // to_chars already gives the exponent a sign and at least two digits.
    buffer[static_cast<std::size_t>(sci.e - buffer.data())] = 'E';
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

std::string_view XmlNumber::FormatInt(std::int32_t value, Buffer& buffer) {
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

XmlNumber::Error XmlNumber::ParseFloat(std::string_view text, float& out) {
    text = DropPlus(Trim(text));
    float value = 0.0f;
    if (ShortDecimal(text, value)) {
        out = value;
        return Error::None;
    }
    if (text == "INF") {
        out = INFINITY;
        return Error::None;
    }
    if (text == "-INF") {
        out = -INFINITY;
        return Error::None;
    }
    if (text == "NaN") {
        out = NAN;
        return Error::None;
    }
    Error error = FromChars(text, value);
    // Too small for a float is as near to 0 as a float gets, as other readers take it.
    if (error == Error::OutOfRange && BelowFloatRange(text)) {
        out = text.front() == '-' ? -0.0f : 0.0f;
        return Error::None;
    }
    // from_chars also takes "inf", "infinity" and "nan", the only ways it gives a value that is
    // not finite; XML spells those only as above.
    if (error == Error::None && !std::isfinite(value)) {
        return Error::Malformed;
    }
    if (error == Error::None) {
        out = value;
    }
    return error;
}

XmlNumber::Error XmlNumber::ParseInt(std::string_view text, std::int32_t& out) {
    return FromChars(DropPlus(Trim(text)), out);
}

}  // namespace df
