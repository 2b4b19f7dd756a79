// SPDX-License-Identifier: MIT
// StringUtil: parsing avoids the C library's locale-dependent conversions on purpose.
#include "rt/StringUtil.h"

#include "rt/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace formwork::rt {

namespace {

[[noreturn]] void badNumber(std::string_view text) {
    throw NumberFormatException("For input string: \"" + std::string(text) + "\"");
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T> T parseInteger(std::string_view text, int radix) {
    if (radix < 2 || radix > 36)
        throw NumberFormatException("radix " + std::to_string(radix) + " out of range");
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits[0] == '+' || digits[0] == '-')
        badNumber(text);
    // Accumulate negatively so the most negative value parses without overflow.
    T value = 0;
    const T limit = std::numeric_limits<T>::min();
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z')
            d = c - 'A' + 10;
        else
            badNumber(text);
        if (d >= radix)
            badNumber(text);
        if (value < limit / radix)
            badNumber(text);
        value = static_cast<T>(value * radix);
        if (value < limit + d)
            badNumber(text);
        value = static_cast<T>(value - d);
    }
    if (negative)
        return value;
    if (value == limit)
        badNumber(text);
    return static_cast<T>(-value);
}

} // namespace

std::string_view trimView(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) {
    return std::string(trimView(text));
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    if (separator.empty())
        throw IllegalArgumentException("empty separator");
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty())
        throw IllegalArgumentException("empty pattern");
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

std::int32_t parseInt(std::string_view text, int radix) {
    return parseInteger<std::int32_t>(text, radix);
}

std::int64_t parseLong(std::string_view text, int radix) {
    return parseInteger<std::int64_t>(text, radix);
}

double parseDouble(std::string_view original) {
    std::string_view text = trimView(original);
    if (text.empty())
        throw NumberFormatException("empty String");
    std::string_view body = text;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (!body.empty() && std::string_view("fFdD").find(body.back()) != std::string_view::npos)
        body.remove_suffix(1);

    // digits [. digits] [e [sign] digits], at least one mantissa digit
    std::size_t i = 0, mantissaDigits = 0;
    long firstNonZero = 0; // decimal exponent of the leading significant digit, for range errors
    bool seenNonZero = false;
    long intDigits = 0;
    while (i < body.size() && isDigit(body[i])) {
        if (body[i] != '0' && !seenNonZero) {
            seenNonZero = true;
            firstNonZero = 0;
        }
        if (seenNonZero)
            ++intDigits;
        ++i, ++mantissaDigits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        long fracPos = 0;
        while (i < body.size() && isDigit(body[i])) {
            ++fracPos;
            if (body[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                firstNonZero = -fracPos;
            }
            ++i, ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        badNumber(text);
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            expNegative = body[i++] == '-';
        std::size_t expStart = i;
        while (i < body.size() && isDigit(body[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (body[i] - '0');
            ++i;
        }
        if (i == expStart)
            badNumber(text);
        if (expNegative)
            exponent = -exponent;
    }
    if (i != body.size())
        badNumber(text);

    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        long magnitude = exponent + (intDigits > 0 ? intDigits - 1 : firstNonZero);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || ptr != body.data() + body.size()) {
        badNumber(text);
    }
    return negative ? -value : value;
}

} // namespace formwork::rt
