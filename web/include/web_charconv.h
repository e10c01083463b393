// Floating-point to_chars and from_chars on the C library's correctly rounded
// conversions, for a C++ library that has <charconv> for integers only (the
// browser toolchain's libc++ 13): to_chars gives the shortest text that reads
// back to the same value, from_chars takes exactly the standard's syntax.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace web_charconv {

using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::string;
using std::to_chars_result;

inline bool Has(chars_format fmt, chars_format part) {
    return (static_cast<int>(fmt) & static_cast<int>(part)) != 0;
}

template <class T>
T Read(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The shortest "%.*e" text that reads back to `value`.
template <class T>
string ShortestScientific(T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char text[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (digits == kMaxDigits || Read<T>(text) == value) {
            return text;
        }
    }
}

// "d.ddde±XX" written out without an exponent.
inline string Fixed(const string& scientific) {
    size_t e = scientific.find('e');
    string sign = scientific[0] == '-' ? "-" : "";
    string digits;
    for (size_t i = sign.size(); i < e; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    int exponent = std::atoi(scientific.c_str() + e + 1);
    int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return sign + "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent >= count - 1) {
        return sign + digits + string(static_cast<size_t>(exponent - (count - 1)), '0');
    }
    return sign + digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

inline to_chars_result Put(char* first, char* last, const string& text) {
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

// Shortest text in the asked form; general (and the plain overload) takes
// whichever of fixed and scientific is shorter, fixed on a tie.
template <class T>
to_chars_result ToChars(char* first, char* last, T value, chars_format fmt) {
    char text[64];
    if (value != value || value - value != value - value) {  // NaN or infinite
        std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
        return Put(first, last, text);
    }
    if (fmt == chars_format::hex) {
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        string hex = text;
        hex.erase(hex[0] == '-' ? 1 : 0, 2);  // no "0x"
        return Put(first, last, hex);
    }
    string scientific = ShortestScientific(value);
    if (fmt == chars_format::scientific) {
        return Put(first, last, scientific);
    }
    string fixed = Fixed(scientific);
    if (fixed.find('.') == string::npos) {
        // An integer: its exact digits are as short as the padded shortest ones.
        char digits[400];  // the largest double has 309
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(value));
        fixed = digits;
    }
    if (fmt == chars_format::fixed || fixed.size() <= scientific.size()) {
        return Put(first, last, fixed);
    }
    return Put(first, last, scientific);
}

inline bool Digit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

inline bool Word(const char*& p, const char* last, const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if ((p[i] | 0x20) != word[i]) {
            return false;
        }
    }
    p += n;
    return true;
}

// The end of the longest text that the standard's syntax takes, or null.
inline const char* Scan(const char* first, const char* last, chars_format fmt) {
    const char* p = first;
    if (p < last && *p == '-') {
        ++p;
    }
    if (Word(p, last, "inf")) {
        Word(p, last, "inity");
        return p;
    }
    if (Word(p, last, "nan")) {
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last &&
                   (Digit(*q, true) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) {
                ++q;
            }
            if (q < last && *q == ')') {
                p = q + 1;
            }
        }
        return p;
    }
    const bool hex = fmt == chars_format::hex;
    int digits = 0;
    while (p < last && Digit(*p, hex)) {
        ++p;
        ++digits;
    }
    if (p < last && *p == '.') {
        ++p;
        while (p < last && Digit(*p, hex)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0) {
        return nullptr;
    }
    const char mark = hex ? 'p' : 'e';
    const bool exponentAllowed = hex || Has(fmt, chars_format::scientific);
    const bool exponentNeeded = !hex && !Has(fmt, chars_format::fixed);
    if (exponentAllowed && p < last && (*p | 0x20) == mark) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q < last && Digit(*q, false)) {
            while (q < last && Digit(*q, false)) {
                ++q;
            }
            return q;
        }
    }
    return exponentNeeded ? nullptr : p;
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value, chars_format fmt) {
    const char* end = Scan(first, last, fmt);
    if (end == nullptr) {
        return {first, errc::invalid_argument};
    }
    string text(first, end);
    if (fmt == chars_format::hex) {
        text.insert(text[0] == '-' ? 1 : 0, "0x");
    }
    errno = 0;
    T read = Read<T>(text.c_str());
    if (errno == ERANGE && (read == 0 || read - read != read - read)) {
        return {end, errc::result_out_of_range};
    }
    value = read;
    return {end, errc{}};
}

}  // namespace web_charconv
